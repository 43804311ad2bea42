// What a program reads from the board besides its listeners: the pointer's
// cell and the keys held down now, through the headless display, which feeds
// the same window model as the real one.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Kopflos.h>

namespace pixeltafel {
// For the failure messages.
void PrintTo(const Zeigerstelle& z, std::ostream* os) { *os << "cell (" << z.x << ", " << z.y << ")"; }
}  // namespace pixeltafel

namespace {

using namespace pixeltafel;
using tk::Taste;

class ZeigerTest : public ::testing::Test {
 protected:
  ZeigerTest() {
    k->Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
  }
  ~ZeigerTest() override { k->Ausschalten(); }
  Pixeltafel& pt() { return k->Tafel(); }

  std::shared_ptr<tk::Kopflos> k = std::make_shared<tk::Kopflos>();
};

TEST(Zeiger, ZeigerstelleInZellen) {
  struct Fall {
    const char* was;
    const char* zoom;  // typed into the zoom entry first; "" leaves 1
    std::function<void(tk::Kopflos&)> tun;
    std::optional<Zeigerstelle> erwartet;
  };
  const std::vector<Fall> faelle = {
      {"never seen", "", [](tk::Kopflos&) {}, std::nullopt},
      {"a move, cut toward zero", "", [](tk::Kopflos& k) { k.Bewegen(120.9f, 80.2f); },
       Zeigerstelle{120, 80}},
      {"a press without a move", "", [](tk::Kopflos& k) { k.Druecken(tk::Maustaste::Primaer, 30, 40); },
       Zeigerstelle{30, 40}},
      {"the last of several moves", "",
       [](tk::Kopflos& k) {
         k.Bewegen(10, 10);
         k.Bewegen(399, 499);
       },
       Zeigerstelle{399, 499}},
      {"zoom 2 halves", "2", [](tk::Kopflos& k) { k.Bewegen(101.9f, 50.0f); }, Zeigerstelle{50, 25}},
      {"zoom 1.5", "1.5", [](tk::Kopflos& k) { k.Bewegen(10, 10); }, Zeigerstelle{6, 6}},
      {"over the toolbar", "", [](tk::Kopflos& k) { k.Bewegen(200, 530); }, std::nullopt},
      {"from the board onto the toolbar", "",
       [](tk::Kopflos& k) {
         k.Bewegen(200, 200);
         k.Bewegen(200, 530);
       },
       std::nullopt},
      {"in the board area right of cell 399", "", [](tk::Kopflos& k) { k.Bewegen(404, 100); }, std::nullopt},
      {"zoom 0.5 doubles", "0.5", [](tk::Kopflos& k) { k.Bewegen(100, 100); }, Zeigerstelle{200, 200}},
      {"zoom 0.5, beyond the last cell row", "0.5", [](tk::Kopflos& k) { k.Bewegen(100, 300); },
       std::nullopt},
      {"out of the window", "",
       [](tk::Kopflos& k) {
         k.Bewegen(50, 60);
         k.Verlassen();
       },
       std::nullopt},
      {"back in after leaving", "",
       [](tk::Kopflos& k) {
         k.Bewegen(50, 60);
         k.Verlassen();
         k.Bewegen(51, 61);
       },
       Zeigerstelle{51, 61}},
  };
  for (const auto& f : faelle) {
    auto kopflos = std::make_shared<tk::Kopflos>();
    kopflos->Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
    if (*f.zoom) {
      kopflos->Eintippen(f.zoom);
      kopflos->Abwarten();
    }
    f.tun(*kopflos);
    EXPECT_EQ(kopflos->Tafel().Zeiger(), f.erwartet) << f.was;
    kopflos->Ausschalten();
  }
}

TEST_F(ZeigerTest, ZeigerFolgtEinemZiehenUeberDenRandHinaus) {
  k->Druecken(tk::Maustaste::Primaer, 100, 100);
  k->Bewegen(150, 120);
  EXPECT_EQ(pt().Zeiger(), (Zeigerstelle{150, 120}));
  k->Bewegen(150, 520);  // over the toolbar, still dragging
  EXPECT_EQ(pt().Zeiger(), std::nullopt);
  k->Bewegen(160, 130);
  EXPECT_EQ(pt().Zeiger(), (Zeigerstelle{160, 130}));
  k->Loslassen(tk::Maustaste::Primaer, 160, 130);
  EXPECT_EQ(pt().Zeiger(), (Zeigerstelle{160, 130}));
}

TEST_F(ZeigerTest, GehalteneTasten) {
  EXPECT_FALSE(pt().Gedrueckt("Up"));
  k->Taste(Taste::Up, 0, {}, false);
  k->Taste(Taste::Zeichen, 0, "w", false);  // named by the layout's character
  EXPECT_TRUE(pt().Gedrueckt("Up"));
  EXPECT_TRUE(pt().Gedrueckt("W"));
  EXPECT_FALSE(pt().Gedrueckt("w")) << "names are the listeners' names";
  EXPECT_FALSE(pt().Gedrueckt("Down"));
  EXPECT_FALSE(pt().Gedrueckt(""));

  k->Wiederholen(Taste::Up);
  EXPECT_TRUE(pt().Gedrueckt("Up"));
  k->TasteLoslassen(Taste::Zeichen, 0, "w");
  EXPECT_FALSE(pt().Gedrueckt("W"));
  EXPECT_TRUE(pt().Gedrueckt("Up")) << "the other key is still held";
  k->TasteLoslassen(Taste::Up);
  EXPECT_FALSE(pt().Gedrueckt("Up"));

  // Shift does not make another key: released without it, it is up.
  k->Taste(Taste::Zeichen, tk::kShift, "S", false);
  EXPECT_TRUE(pt().Gedrueckt("S"));
  k->TasteLoslassen(Taste::Zeichen, 0, "s");
  EXPECT_FALSE(pt().Gedrueckt("S"));

  // Held whatever has the focus, on the board: also keys that the focus
  // rules keep from the listeners (Control while nothing has the focus).
  k->Taste(Taste::LeftControl, tk::kControl, {}, false);
  EXPECT_TRUE(pt().Gedrueckt("LeftControl"));
  k->TasteLoslassen(Taste::LeftControl);

  // A key without a name is held by no name.
  k->Taste(Taste::Zeichen, 0, "\xc3\xa4", false);
  EXPECT_FALSE(pt().Gedrueckt("\xc3\xa4"));
}

TEST_F(ZeigerTest, GehalteneTastenUndDerFokus) {
  // A key the window loses the keyboard over: its release comes elsewhere.
  k->Taste(Taste::Up, 0, {}, false);
  k->TastaturWeg();
  EXPECT_FALSE(pt().Gedrueckt("Up")) << "a release lost to another window must not leave it held";
  k->Taste(Taste::Up, 0, {}, false);  // pressed again after coming back
  EXPECT_TRUE(pt().Gedrueckt("Up"));
  k->TasteLoslassen(Taste::Up);
  EXPECT_FALSE(pt().Gedrueckt("Up"));

  // Keys typed into the zoom entry are not held on the board, also after a
  // click back on the board while the key is still down.
  k->KlickInsFeld();
  k->Taste(Taste::Ziffer2, 0, {}, false);
  EXPECT_FALSE(pt().Gedrueckt("2"));
  k->Tippen(200, 200);
  EXPECT_FALSE(pt().Gedrueckt("2"));
  k->TasteLoslassen(Taste::Ziffer2);
  k->Taste(Taste::Ziffer2, 0, {}, false);  // now pressed on the board
  EXPECT_TRUE(pt().Gedrueckt("2"));

  // And a key pressed on the board stays held when the entry takes the
  // focus, until its release.
  k->KlickInsFeld();
  EXPECT_TRUE(pt().Gedrueckt("2"));
  k->TasteLoslassen(Taste::Ziffer2);
  EXPECT_FALSE(pt().Gedrueckt("2"));
  k->Abwarten();
}

// The keys a phone shows on its screen, as the program names them: by the
// names its key listeners hear, without names no key has or repeats, and no
// more than a phone's row holds; until it names any, the page's own choice.
TEST_F(ZeigerTest, BildschirmtastenNachNamen) {
  using Liste = std::vector<std::string>;
  EXPECT_EQ(pt().Fenster->Bildschirmtasten(), std::pair(uint64_t{0}, Liste{}));
  struct Fall {
    Liste namen;
    Liste gezeigt;
  };
  const Fall faelle[] = {
      {{"W", "S", "Up", "Down"}, {"W", "S", "Up", "Down"}},
      {{"Space", "w", "ArrowLeft", "", "Left", "Space", "5", ".", "\xc3\xa4"}, {"Space", "Left", "5", "."}},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {{}, {}},
  };
  uint64_t stand = 0;
  for (const auto& f : faelle) {
    pt().Bildschirmtasten(f.namen);
    EXPECT_EQ(pt().Fenster->Bildschirmtasten(), std::pair(++stand, f.gezeigt))
        << ::testing::PrintToString(f.namen);
  }
}

// The program's task reads the pointer and the keys while the test injects
// them (the window-loop thread in a real window): with a steered test clock,
// every step of the program sees what was injected before it.
TEST(ZeigerProgramm, DasProgrammLiestZeigerUndTastenZwischenZweiSchritten) {
  auto uhr = std::make_shared<Testuhr>();
  uhr->Steuern();
  auto k = std::make_shared<tk::Kopflos>();
  k->Starten(
      [](Pixeltafel& pt) {
        for (;;) {
          const auto z = pt.Zeiger();
          pt.TextZeigen((pt.Gedrueckt("Space") ? "Space " : "- ") +
                        (z ? std::to_string(z->x) + "," + std::to_string(z->y) : std::string("weg")));
          pt.Pause(10);
        }
      },
      uhr);
  ASSERT_TRUE(uhr->WarteBisGehalten()) << "the program never reached its Pause";
  EXPECT_EQ(k->StatusText(), "- weg");
  k->Bewegen(12, 34);
  k->Taste(Taste::Space, 0, {}, false);
  ASSERT_TRUE(uhr->Takte(1));
  EXPECT_EQ(k->StatusText(), "Space 12,34");
  k->TasteLoslassen(Taste::Space);
  k->Bewegen(12, 520);
  ASSERT_TRUE(uhr->Takte(1));
  EXPECT_EQ(k->StatusText(), "- weg");
  k->Ausschalten();
}

}  // namespace
