// The whole program on a headless board with virtual time: the start screen
// and its calibration, the first start, whole games with a level-up, game
// over and restart, and the transcript of a scripted session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Spielhilfe.h"
#include "game/Spiel.h"
#include "hilfen/Raster.h"

namespace {

using namespace std::chrono_literals;
using pixeltafel::tk::Taste;
using spielhilfe::Brett;
using spielhilfe::Mitschrift;

// The top-left corner of the brick wall.
const std::vector<std::string> kMauerEcke = {
    "######################",  //
    "#...................#.",  //
    "#...................#.",  //
    "#...................#.",  //
    "#...................#.",  //
    "#...................#.",  //
    "#...................#.",  //
    "#...................#.",  //
    "#...................#.",  //
    "#...................#.",  //
    "######################",  //
    "..........#...........",  //
    "..........#...........",  //
    "..........#...........",  //
    "..........#...........",  //
    "..........#...........",  //
    "..........#...........",  //
    "..........#...........",  //
    "..........#...........",  //
    "..........#...........",  //
    "######################",  //
};

TEST(Ablauf, KalibrierungZeigtDenFrischenQuotienten) {
  struct Fall {
    std::chrono::microseconds schritt;  // virtual time per reading of the clock
    int64_t pause;
    const char* zeile;
  };
  // The wall's time is one step, the fresh reading two steps after the start.
  for (auto [schritt, pause, zeile] : std::vector<Fall>{{0us, 3, "Zeit:  0"},
                                                        {100us, 3, "Zeit:  1"},
                                                        {200us, 1, "Zeit:  2"},
                                                        {400us, 2, "Zeit:  4"},
                                                        {18000us, 100, "Zeit:  200"}}) {
    Brett brett;
    Mitschrift mitschrift;
    brett.zeit->SetzeSchritt(schritt);
    brett.Programm();
    ASSERT_TRUE(mitschrift.WarteAufAnfang("Zeit: "));
    EXPECT_EQ(mitschrift.Zeilen(), std::vector<std::string>{zeile});
    brett.zeit->SetzeSchritt(0us);
    brett.kopflos->Taste(Taste::Space);
    auto s = brett.Spiel();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pause, pause) << zeile;
  }
}

// A test clock that a script makes late: each reading first moves the
// virtual time on by the next step of the script (none once it is used up).
// Only the user task reads the time before the first start.
class Ablesungen : public pixeltafel::Testuhr {
 public:
  explicit Ablesungen(std::vector<std::chrono::microseconds> schritte) : schritte_(std::move(schritte)) {}
  std::chrono::nanoseconds Jetzt() override {
    {
      std::lock_guard l(sperre_);
      if (naechster_ < schritte_.size()) Vorstellen(schritte_[naechster_++]);
    }
    return Testuhr::Jetzt();
  }

 private:
  std::mutex sperre_;
  std::vector<std::chrono::microseconds> schritte_;
  size_t naechster_ = 0;
};

TEST(Ablauf, KalibrierungNimmtDieSchnellsteVonFuenfMauern) {
  // One timing of the wall: how long the drawing took, and how much later
  // the fresh reading for the line comes.
  struct Messung {
    std::chrono::microseconds wand;
    std::chrono::microseconds danach;
  };
  struct Fall {
    const char* was;
    std::vector<Messung> messungen;
    int64_t pause;
    const char* zeile;
  };
  for (const auto& [was, messungen, pause, zeile] : std::vector<Fall>{
           {"a slow first drawing",
            {{9000us, 0us}, {720us, 0us}, {740us, 0us}, {730us, 0us}, {760us, 0us}},
            4,
            "Zeit:  4"},
           {"one pre-emption in the middle",
            {{720us, 0us}, {740us, 0us}, {36000us, 0us}, {730us, 0us}, {760us, 0us}},
            4,
            "Zeit:  4"},
           {"a slow last drawing",
            {{900us, 0us}, {900us, 0us}, {910us, 0us}, {905us, 0us}, {20000us, 0us}},
            5,
            "Zeit:  5"},
           // The line comes from the quickest timing's own fresh reading, not
           // from the last timing's nor from the least fresh reading.
           {"the line of the quickest timing",
            {{720us, 0us}, {360us, 540us}, {900us, 0us}, {1800us, 0us}, {720us, 0us}},
            2,
            "Zeit:  5"},
           {"all slow alike",
            {{18000us, 0us}, {18000us, 0us}, {18000us, 0us}, {18000us, 0us}, {18000us, 0us}},
            100,
            "Zeit:  100"},
       }) {
    SCOPED_TRACE(was);
    // Three readings per timing: the start, the wall's end, the fresh one.
    std::vector<std::chrono::microseconds> schritte;
    for (const auto& m : messungen) schritte.insert(schritte.end(), {0us, m.wand, m.danach});
    Brett brett;
    Mitschrift mitschrift;
    brett.zeit = std::make_shared<Ablesungen>(schritte);
    brett.Programm();
    ASSERT_TRUE(mitschrift.WarteAufAnfang("Zeit: ")) << "no Zeit line";
    EXPECT_EQ(mitschrift.Zeilen(), std::vector<std::string>{zeile});
    EXPECT_EQ(brett.kopflos->StatusText(), "Taste druecken");
    EXPECT_TRUE(hilfen::GleichesBild(brett.Mal().MatrixKopie(), 0, 0, kMauerEcke));
    brett.kopflos->Taste(Taste::Space);
    auto s = brett.Spiel();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pause, pause);
  }
}

TEST(Ablauf, StartbildschirmUndErsterStart) {
  Brett brett;
  Mitschrift mitschrift;
  brett.Programm();
  ASSERT_TRUE(mitschrift.WarteAufAnfang("Zeit: "));
  EXPECT_EQ(brett.kopflos->StatusText(), "Taste druecken");
  EXPECT_TRUE(hilfen::GleichesBild(brett.Mal().MatrixKopie(), 0, 0, kMauerEcke));
  // The calibration draws the same 1,200 bricks five times over.
  EXPECT_EQ(brett.Mal().Objekte().size(), 5 * 1200u);
  // A tap anywhere starts the game.
  brett.zeit->Steuern();
  brett.kopflos->Tippen(300, 400);
  ASSERT_TRUE(brett.zeit->WarteBisGehalten());
  auto s = brett.Spiel();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(brett.kopflos->StatusText(), "Fasshupf");
  EXPECT_TRUE(s->Gestartet());
  EXPECT_TRUE(s->Spielt());
  const auto m = brett.Mal().MatrixKopie();
  for (int64_t x = 0; x < 400; ++x) ASSERT_TRUE(m.Punkte[x][92]) << "ground line at x " << x;
  EXPECT_FALSE(m.Punkte[5][5]) << "the wall is gone";
  const auto z = mitschrift.Zeilen();
  ASSERT_GE(z.size(), 3u);
  EXPECT_EQ(z[1], "Maus vor chan start");
  EXPECT_EQ(z[2], "Spielstart");
}

TEST(Ablauf, TasteWaehrendDerMauerStartetNachDerZeitZeile) {
  Brett brett;
  Mitschrift mitschrift;
  brett.zeit->HalteJetzt();  // holds the game at the start of the calibration
  brett.Programm();
  ASSERT_TRUE(brett.zeit->WarteBisGehalten());
  brett.kopflos->Taste(Taste::Left);
  ASSERT_TRUE(mitschrift.WarteAuf("Taste vor chan"));
  brett.zeit->HalteLos();
  ASSERT_TRUE(mitschrift.WarteAufAnfang(" faesser: "));
  brett.kopflos->Abwarten();
  const auto z = mitschrift.Zeilen();
  ASSERT_GE(z.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 4),
            (std::vector<std::string>{"Hopser Taste:  Left", "Taste vor chan", "Zeit:  0", "Spielstart"}));
  // The starting key is no move.
  EXPECT_EQ(std::count(z.begin(), z.end(), std::string("man:  Man 64 80")), 0);
}

// A wall that took 7.2 ms gives 40 + 10 ms per tick: the first barrel reaches
// the figure in tick 209, after the level rule added a barrel at 7,000 ms.
TEST(Ablauf, GanzesSpielMitLevelUndNeustart) {
  Brett brett;
  Mitschrift mitschrift;
  brett.zeit->SetzeSchritt(7200us);
  brett.Programm();
  ASSERT_TRUE(mitschrift.WarteAuf("Zeit:  80"));
  brett.zeit->SetzeSchritt(0us);
  brett.kopflos->Taste(Taste::Space);
  auto s = brett.Spiel();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(mitschrift.WarteAuf("chan ende:  true"));
  EXPECT_EQ(s->pause, 40);
  EXPECT_EQ(s->punkte, 209 * 50);
  EXPECT_EQ(s->rekord, 209 * 50);
  EXPECT_EQ(s->level, 1);
  ASSERT_EQ(s->faesser.size(), 4u);
  // Added in tick 141 at the first barrel's 218 + 514, then rolled 68 ticks.
  EXPECT_EQ(s->faesser[3]->GetX(), 732 - 2 * 68);
  EXPECT_EQ(s->faesser[0]->GetX(), 500 - 2 * 209);
  EXPECT_TRUE(s->Vorbei());
  EXPECT_FALSE(s->Spielt());
  const auto namen = spielhilfe::SpielNamen(brett.Mal(), *s);
  EXPECT_EQ(namen, (std::vector<std::string>{"feld", "Anzeige", "x2", "x3", "x"}));
  auto anzeige = spielhilfe::Records(brett.Mal(), s.get(), "Anzeige");
  ASSERT_EQ(anzeige.size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<pixeltafel::Text>(anzeige[0]->Objekt)->Inhalt, "Rekord: 10450");
  // The button is on the board at once.
  EXPECT_TRUE(brett.Mal().Zelle(217, 9));
  EXPECT_TRUE(brett.Mal().Zelle(303, 35));

  brett.zeit->Steuern();
  brett.kopflos->Tippen(260, 22);
  ASSERT_TRUE(brett.zeit->WarteBisGehalten());
  brett.kopflos->Abwarten();
  EXPECT_FALSE(s->Vorbei());
  EXPECT_TRUE(s->Spielt());
  EXPECT_EQ(s->faesser.size(), 3u);
  EXPECT_EQ(s->Figur()->Objekte().front(), "5X0X4") << "ids 0 to 4: figure, three barrels, the level barrel";
  EXPECT_FALSE(brett.Mal().Zelle(217, 9)) << "the button went with the wipe";
  // Closing the window in the middle of a game ends everything (the
  // destructor of Brett would hang otherwise).
}

// The diagnostic transcript of a scripted session.
TEST(Ablauf, MitschriftEinerSitzung) {
  Brett brett;
  Mitschrift mitschrift;
  auto& k = *brett.kopflos;
  brett.Programm();
  ASSERT_TRUE(mitschrift.WarteAufAnfang("Zeit: "));
  brett.zeit->Steuern();
  k.Taste(Taste::Zeichen, 0, "a");
  ASSERT_TRUE(brett.zeit->WarteBisGehalten());  // after tick 1
  auto s = brett.Spiel();
  ASSERT_NE(s, nullptr);
  k.Taste(Taste::Right);
  k.Taste(Taste::Right);
  k.Taste(Taste::Left);
  k.Abwarten();
  ASSERT_TRUE(brett.zeit->Takte(5));
  k.Taste(Taste::Up);
  k.Taste(Taste::Up);  // in the jump: nothing
  k.Abwarten();
  ASSERT_TRUE(brett.zeit->Takte(70));
  EXPECT_EQ(s->Figur()->String(), "Man 76 80");
  EXPECT_FALSE(s->Sprungstand().Laeuft());
  k.Tippen(200, 200);  // a tap jumps (and focuses the board)
  k.Abwarten();
  EXPECT_TRUE(s->Sprungstand().Laeuft());
  ASSERT_TRUE(brett.zeit->Takte(70));
  // Nobody jumps any more: the first barrel meets the figure at x 76 once it
  // is at 88, in tick 206.
  brett.zeit->Freigeben();
  ASSERT_TRUE(mitschrift.WarteAuf("chan ende:  true"));
  EXPECT_EQ(s->punkte, 206 * 13);
  brett.zeit->Steuern();
  k.Tippen(260, 22);
  ASSERT_TRUE(brett.zeit->WarteBisGehalten());
  k.Taste(Taste::Left);
  k.Abwarten();

  auto z = mitschrift.Zeilen();
  // The user task's line after the hand-over races with the handler's last
  // line and shows either value of ende; it comes after "chan1 <-".
  const auto chan1 = std::find(z.begin(), z.end(), std::string("chan1 <-"));
  ASSERT_NE(chan1, z.end());
  const auto empfangen =
      std::find_if(z.begin(), z.end(), [](auto& l) { return l.starts_with("chan received"); });
  ASSERT_NE(empfangen, z.end());
  EXPECT_GT(empfangen, chan1);
  EXPECT_TRUE(*empfangen == "chan received ende:  true" || *empfangen == "chan received ende:  false")
      << *empfangen;
  z.erase(empfangen);
  // "chan2 <-" likewise runs alongside the next set-up's lines.
  const auto chan2 = std::find(z.begin(), z.end(), std::string("chan2 <-"));
  ASSERT_NE(chan2, z.end());
  EXPECT_GT(chan2, std::find(z.begin(), z.end(), std::string("chan1 <-")));
  z.erase(chan2);

  std::vector<std::string> erwartet = {"Zeit:  0", "Hopser Taste:  A", "Taste vor chan", "Spielstart"};
  const auto bild = spielhilfe::Laeuferbild();
  erwartet.insert(erwartet.end(), bild.begin(), bild.end());
  for (const char* l :
       {" faesser:  3   m: Man 70 80", "Hopser Taste:  Right", "man:  Man 76 80", "Hopser Taste:  Right",
        "man:  Man 82 80", "Hopser Taste:  Left", "man:  Man 76 80", "Hopser Taste:  Up", "Hopser Taste:  Up",
        "chan ende:  true", "vor chan ende", "chan1 <-"}) {
    erwartet.push_back(l);
  }
  erwartet.insert(erwartet.end(), bild.begin(), bild.end());
  for (const char* l : {" faesser:  3   m: Man 70 80", "Hopser Taste:  Left", "man:  Man 64 80"})
    erwartet.push_back(l);
  ASSERT_EQ(z.size(), erwartet.size());
  for (size_t i = 0; i < z.size(); ++i) EXPECT_EQ(z[i], erwartet[i]) << "line " << i + 1;
}

}  // namespace
