// The real window's areas against the table every display is tested with
// (tests/hilfen/Bereiche.h): a GLFW window at the content's standard size,
// its toolbar laid out by one frame as the display lays it out, asked which
// part lies under each point. Needs a display, as the other real-window tests.
#include <gtest/gtest.h>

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
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/glfw/GlfwFenster.h>

namespace {

using namespace pixeltafel::tk;

// The model's display: this test draws its one frame itself.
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

TEST(GlfwBereiche, EinZeigerLiegtWoDieTabelleSagt) {
  ASSERT_EQ(glfwInit(), GLFW_TRUE) << "no display to open a window on";
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* win = glfwCreateWindow(kInhaltBreite, kInhaltHoehe, "Bereiche", nullptr, nullptr);
  ASSERT_NE(win, nullptr) << "no OpenGL 3.2 window";
  glfwMakeContextCurrent(win);

  auto fenster = std::make_shared<Fenster>("Bereiche", std::make_shared<OhneSchleife>());
  fenster->SetzeInhalt(Inhalt{nullptr, nullptr, std::make_shared<Knopf>("0000", Ausrichtung::Links),
                              std::make_shared<Knopf>("Pixeltafel", Ausrichtung::Mitte),
                              std::make_shared<Knopf>("Zoom:", Ausrichtung::Mitte),
                              std::make_shared<Eingabefeld>("1.0")});
  OhneBild anbindung;
  {
    glfw::GlfwFenster seite(*fenster, anbindung, glfw::GlDialekt::Kern32, 1.0);
    ASSERT_TRUE(seite.Einrichten(win, 1.0f));
    seite.Zeichnen();  // lays the toolbar out: the entry's place is known from here on
    for (const auto& f : hilfen::Bereichsfaelle()) {
      EXPECT_EQ(seite.BereichBei(f.x, f.y), f.bereich) << f.wo << " (" << f.x << ", " << f.y << ")";
    }
    seite.Abbauen();
  }
  glfwDestroyWindow(win);
  // As the real display does: the driver's own allocations are unreachable
  // once glfwTerminate unloads it (pixeltafel/tk/Plattform.h).
  LecksJetztPruefen();
  glfwTerminate();
}

}  // namespace
