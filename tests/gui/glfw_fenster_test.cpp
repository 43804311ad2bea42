// The real window's side (GlfwFenster) in a GLFW window of its own at the
// content's standard size, its toolbar laid out by frames as the display lays
// it out: which part lies under each point, against the table every display
// is tested with (tests/hilfen/Bereiche.h), and which input asks for a frame
// of its own. The input goes through the callbacks GLFW would call, taken
// from the window. Needs a display, as the other real-window tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <hilfen/Bereiche.h>
#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/glfw/GlfwFenster.h>

namespace {

using namespace pixeltafel::tk;

// The model's display: this test draws its frames itself.
class OhneSchleife : public Anzeige {
 public:
  void Laufen(Fenster& /*fenster*/) override {}
  void Wecken() override {}
  void Schliessen() override {}
};

// No board image and no keys: only the toolbar's layout matters here.
class OhneBild : public glfw::Anbindung {
 public:
  void Rad(float /*dx*/, float /*dy*/, Bereich /*bereich*/) override {}
  const char* Tastenzeichen(int /*key*/, int /*scancode*/) override { return nullptr; }
  const std::vector<uint16_t>* Bild(int /*w*/, int /*h*/, pixeltafel::Zeilenband& /*band*/) override {
    return nullptr;
  }
};

// Public, so that the cases' input can be written as functions of it.
class EchtesFenster : public ::testing::Test {
 public:
  void SetUp() override {
    fenster_ = std::make_shared<Fenster>("Fensterseite", std::make_shared<OhneSchleife>());
    fenster_->SetzeInhalt(Inhalt{nullptr, nullptr, std::make_shared<Knopf>("0000", Ausrichtung::Links),
                                 std::make_shared<Knopf>("Pixeltafel", Ausrichtung::Mitte),
                                 std::make_shared<Knopf>("Zoom:", Ausrichtung::Mitte),
                                 std::make_shared<Eingabefeld>("1.0")});
    win_ = glfw::FensterOeffnen(
        *fenster_,
        [] {
          glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
          glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
          glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
          glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
          glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        },
        "no display to open a window on", "no OpenGL 3.2 window");
    ASSERT_NE(win_, nullptr);
    glfwMakeContextCurrent(win_);
    seite_ = std::make_unique<glfw::GlfwFenster>(*fenster_, anbindung_, glfw::GlDialekt::Kern32, 1.0);
    ASSERT_TRUE(seite_->Einrichten(win_, 1.0f));
    seite_->Zeichnen();  // lays the toolbar out: the entry's place is known from here on
  }

  // As the real display ends: the leaks checked while the GL driver is
  // still loaded (pixeltafel/tk/Plattform.h).
  void TearDown() override { glfw::FensterSchliessen(seite_, win_); }

  // Frames, as the loop draws them, until nothing asks for one (the toolbar
  // wants a few after input that concerns it); false if that never comes.
  bool Beruhigen() {
    for (int i = 0; i < 10; ++i) {
      if (!seite_->FrameNoetig() && seite_->Ruhig()) return true;
      seite_->Zeichnen();
    }
    return false;
  }

  // The callbacks the window has installed, as GLFW would call them.
  void Zeiger(double x, double y) {
    const auto cb = glfwSetCursorPosCallback(win_, nullptr);
    glfwSetCursorPosCallback(win_, cb);
    cb(win_, x, y);
  }
  void Maustaste(int aktion) {
    const auto cb = glfwSetMouseButtonCallback(win_, nullptr);
    glfwSetMouseButtonCallback(win_, cb);
    cb(win_, GLFW_MOUSE_BUTTON_LEFT, aktion, 0);
  }
  void Klick(double x, double y) {
    Zeiger(x, y);
    Maustaste(GLFW_PRESS);
    Maustaste(GLFW_RELEASE);
  }
  void Taste(int key, int aktion) {
    const auto cb = glfwSetKeyCallback(win_, nullptr);
    glfwSetKeyCallback(win_, cb);
    cb(win_, key, glfwGetKeyScancode(key), aktion, 0);
  }

  GLFWwindow* win_ = nullptr;
  std::shared_ptr<Fenster> fenster_;
  OhneBild anbindung_;
  std::unique_ptr<glfw::GlfwFenster> seite_;
};

TEST_F(EchtesFenster, EinZeigerLiegtWoDieTabelleSagt) {
  for (const auto& f : hilfen::Bereichsfaelle()) {
    EXPECT_EQ(seite_->BereichBei(f.x, f.y), f.bereich) << f.wo << " (" << f.x << ", " << f.y << ")";
  }
}

// Input for the board alone gets no frame of its own: what its listeners
// repaint wakes the display, and a frame for input that changed nothing (a
// key's release) would hold the next input's frame back by the pacing.
// Input that changes how the toolbar or the window looks asks for one.
TEST_F(EchtesFenster, NurWasDieLeisteOderDasFensterAendertVerlangtEinenFrame) {
  constexpr double kBrettX = 200, kBrettY = 250;  // the board area's middle
  constexpr double kLeisteX = 100, kLeisteY = 530;
  constexpr double kFeldX = 372, kFeldY = 530;  // the zoom entry
  struct Fall {
    const char* was;
    // Where the focus is first: on the board (a click there) or in the entry.
    bool feldFokus;
    std::function<void(EchtesFenster&)> eingabe;
    bool frame;
  };
  const std::vector<Fall> faelle = {
      {"a key for the board", false, [](EchtesFenster& t) { t.Taste(GLFW_KEY_RIGHT, GLFW_PRESS); }, false},
      {"a key's release on the board", false, [](EchtesFenster& t) { t.Taste(GLFW_KEY_RIGHT, GLFW_RELEASE); },
       false},
      {"a key's auto-repeat on the board", false,
       [](EchtesFenster& t) { t.Taste(GLFW_KEY_RIGHT, GLFW_REPEAT); }, false},
      {"a pointer move over the board", false, [](EchtesFenster& t) { t.Zeiger(kBrettX + 10, kBrettY); },
       false},
      {"a drag over the board", false,
       [](EchtesFenster& t) {
         t.Maustaste(GLFW_PRESS);
         t.Zeiger(kBrettX + 10, kBrettY + 10);
       },
       false},
      {"a click on the board that keeps the focus", false,
       [](EchtesFenster& t) { t.Klick(kBrettX, kBrettY); }, false},
      {"a pointer move over the toolbar", false, [](EchtesFenster& t) { t.Zeiger(kLeisteX, kLeisteY); },
       true},
      {"a key for the entry", true, [](EchtesFenster& t) { t.Taste(GLFW_KEY_RIGHT, GLFW_PRESS); }, true},
      {"a click on the board that takes the focus from the entry", true,
       [](EchtesFenster& t) { t.Klick(kBrettX, kBrettY); }, true},
      {"the window exposed", false,
       [](EchtesFenster& t) {
         const auto cb = glfwSetWindowRefreshCallback(t.win_, nullptr);
         glfwSetWindowRefreshCallback(t.win_, cb);
         cb(t.win_);
       },
       true},
      {"the framebuffer resized", false,
       [](EchtesFenster& t) {
         const auto cb = glfwSetFramebufferSizeCallback(t.win_, nullptr);
         glfwSetFramebufferSizeCallback(t.win_, cb);
         cb(t.win_, kInhaltBreite, kInhaltHoehe);
       },
       true},
      {"the window's focus lost", false,
       [](EchtesFenster& t) {
         const auto cb = glfwSetWindowFocusCallback(t.win_, nullptr);
         glfwSetWindowFocusCallback(t.win_, cb);
         cb(t.win_, GLFW_FALSE);
       },
       true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    if (f.feldFokus) {
      Klick(kFeldX, kFeldY);
    } else {
      Klick(kBrettX, kBrettY);
    }
    Zeiger(kBrettX, kBrettY);
    ASSERT_TRUE(Beruhigen()) << "the window never came to rest before the input";
    ASSERT_EQ(fenster_->AktuellerFokus(), f.feldFokus ? Fokus::Eingabe : Fokus::Flaeche);
    f.eingabe(*this);
    EXPECT_EQ(seite_->FrameNoetig(), f.frame);
    // Input is input: the loop looks at it before it sleeps again.
    EXPECT_FALSE(seite_->Ruhig());
    seite_->OhneFrame();
    // Answered without a frame, it is done with.
    if (!f.frame) {
      EXPECT_TRUE(seite_->Ruhig());
    }
    Maustaste(GLFW_RELEASE);
    Taste(GLFW_KEY_RIGHT, GLFW_RELEASE);
  }
}

}  // namespace
