// The game's rules on a headless board, with the test as the user task: it
// sets up games and runs ticks itself, while keys and taps arrive through the
// headless display on the UI event thread as in the program.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Text.h>

#include "Spielhilfe.h"
#include "game/Spiel.h"
#include "hilfen/Raster.h"

namespace {

using namespace std::chrono_literals;
using fasshupf::Spiel;
using pixeltafel::tk::Taste;
using spielhilfe::Brett;
using spielhilfe::Mitschrift;
using spielhilfe::Records;
using spielhilfe::SpielNamen;

class SpielRegeln : public ::testing::Test {
 protected:
  void SetUp() override {
    pt.WillTasteninfo(s);
    s->pause = 3;
    // The first start, as from the start screen: a key, whose go-ahead the
    // test takes as the user task would.
    brett.kopflos->Taste(Taste::Space);
    ASSERT_TRUE(s->start.Empfangen(pt.Ende()));
    brett.kopflos->Abwarten();
    ASSERT_TRUE(s->Gestartet());
    mitschrift.Leeren();
  }
  void TearDown() override {
    // A game over left waiting for a restart would keep the test's thread.
    if (ueberAus.valid()) {
      brett.kopflos->Taste(Taste::Space);
      brett.kopflos->Abwarten();
      ueberAus.get();
    }
  }

  // What Spielen does before the first tick.
  void Aufbau() {
    s->Init();
    s->anpfiff();
  }
  void Taste(pixeltafel::tk::Taste t) {
    brett.kopflos->Taste(t);
    brett.kopflos->Abwarten();
  }
  void Tippen(float x, float y) {
    brett.kopflos->Tippen(x, y);
    brett.kopflos->Abwarten();
  }
  // Starts the game-over steps; they wait at the rendezvous for a restart.
  void SpielEndeBeginnen() {
    const auto z = mitschrift.Zeilen();
    const int schon = static_cast<int>(std::count(z.begin(), z.end(), std::string("chan ende:  true")));
    ueberAus = std::async(std::launch::async, [this] { s->spielEnde(); });
    ASSERT_TRUE(mitschrift.WarteAuf("chan ende:  true", schon + 1));
  }
  // Whether the game-over steps have taken a restart (and ends them). The
  // handler's send returns when the value is taken, a moment before the
  // steps themselves end, so a restart is given time to arrive.
  bool NeustartGenommen() {
    if (!ueberAus.valid() || ueberAus.wait_for(spielhilfe::kGeduld) != std::future_status::ready)
      return false;
    ueberAus.get();
    return true;
  }
  std::shared_ptr<pixeltafel::Text> Anzeige() {
    auto r = Records(brett.Mal(), s.get(), "Anzeige");
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? nullptr : std::dynamic_pointer_cast<pixeltafel::Text>(r[0]->Objekt);
  }

  Brett brett;
  pixeltafel::Pixeltafel& pt = brett.Leer();
  Mitschrift mitschrift;
  std::shared_ptr<Spiel> s = std::make_shared<Spiel>(pt);
  std::future<void> ueberAus;
};

TEST_F(SpielRegeln, InitStelltLaeuferDreiFaesserUndDieFelderAuf) {
  Aufbau();
  EXPECT_EQ(s->Figur()->String(), "Man 70 80");
  ASSERT_EQ(s->faesser.size(), 3u);
  EXPECT_EQ(s->faesser[0]->GetX(), 500);
  EXPECT_EQ(s->faesser[1]->GetX(), 700);
  EXPECT_EQ(s->faesser[2]->GetX(), 714);
  EXPECT_EQ(s->faesser[0]->objekte[0], "L01");
  EXPECT_EQ(s->faesser[2]->objekte[0], "L03");
  // The figure's points and the first barrels lie beneath "feld"; "Anzeige"
  // lies above it.
  EXPECT_EQ(SpielNamen(brett.Mal(), *s), (std::vector<std::string>{"feld", "Anzeige"}));
  const auto klickbar = brett.Mal().Klickbar();
  ASSERT_EQ(klickbar.size(), 63u + 9u + 2u);
  EXPECT_EQ(klickbar[72]->Name, "feld");
  EXPECT_EQ(Anzeige()->Inhalt, "Rekord: 0");
  EXPECT_TRUE(brett.Mal().Zeichnen());
  EXPECT_FALSE(s->Vorbei() || s->Ko() || s->Sprungstand().Laeuft());
}

TEST_F(SpielRegeln, SprungHebtAuf54UndLandetNachSiebzigTakten) {
  Aufbau();
  Taste(Taste::Up);
  EXPECT_EQ(s->Figur()->GetY(), 66);
  EXPECT_TRUE(s->Sprungstand().Laeuft());
  for (int takt = 1; takt <= 70; ++takt) {
    s->takt();
    const int64_t n = 2 * takt;
    if (n == 60) {
      EXPECT_EQ(s->Figur()->GetY(), 54);
    }
    if (n == 136) {
      EXPECT_EQ(s->Figur()->GetY(), 80);
    }
    if (n == 138) {
      EXPECT_TRUE(s->Sprungstand().Laeuft());
    }
    if (takt == 10) {
      // Up during a jump does nothing.
      Taste(Taste::Up);
      EXPECT_EQ(s->Figur()->GetY(), 62);
    }
  }
  EXPECT_FALSE(s->Sprungstand().Laeuft());
  EXPECT_EQ(s->Sprungstand().Zaehler(), 140);
  EXPECT_EQ(s->Figur()->String(), "Man 70 80");
  EXPECT_FALSE(s->Ko());
  // The points went along with every step.
  auto punkt = Records(brett.Mal(), fasshupf::tmp.get(), "0X0X4");
  ASSERT_EQ(punkt.size(), 1u);
  EXPECT_EQ(punkt[0]->Objekt->GetY(), 80);
  // The next jump starts from counter 0 again.
  Taste(Taste::Up);
  s->takt();
  EXPECT_TRUE(s->Sprungstand().Laeuft());
  EXPECT_EQ(s->Sprungstand().Zaehler(), 2);
  EXPECT_EQ(s->Figur()->GetY(), 66);
}

TEST_F(SpielRegeln, KollisionsfensterUndSprungschutz) {
  Aufbau();
  auto& f = *s->faesser[0];
  struct Fall {
    int64_t fassX;
    bool trifft;
  };
  for (auto [x, trifft] : std::vector<Fall>{{82, true}, {83, false}, {58, true}, {57, false}}) {
    f.posx = x;
    EXPECT_EQ(s->CheckKollision(), trifft) << "barrel at " << x;
  }
  // A jump begun by the key protects the figure from a barrel right at it
  // until its counter passes 116. In every tick of the jump a barrel rolls
  // onto the figure's x: the tick's test sees it only from counter 118 on,
  // within the tick that reaches 118 (the test after the step) and after the
  // jump alike.
  Taste(Taste::Up);
  f.posx = 70;
  EXPECT_FALSE(s->CheckKollision()) << "counter 0";
  for (int schritte = 0; s->Sprungstand().Laeuft(); ++schritte) {
    ASSERT_LT(schritte, 1000) << "the jump did not end";
    f.posx = 72;  // 70 once rolled
    s->takt();
    const int64_t n = s->Sprungstand().Zaehler();
    ASSERT_EQ(s->Ko(), n > 116) << "counter " << n;
    ASSERT_EQ(s->CheckKollision(), n > 116) << "counter " << n;
  }
  EXPECT_EQ(s->Sprungstand().Zaehler(), 140);
}

TEST_F(SpielRegeln, LevelRegelSetztFaesserHinterDasErsteOderDritte) {
  Aufbau();
  s->takt();
  brett.zeit->Vorstellen(6999ms);
  s->takt();
  EXPECT_EQ(s->faesser.size(), 3u);
  // The first and third barrels start at 500 and 714 and roll 2 per tick,
  // before the level rule runs: in ticks 3 to 6 the first is at 494, 492,
  // 490, 488 and the third at 708, 706, 704, 702.
  struct Fall {
    int64_t L;
    int64_t x;
  };
  for (auto [L, x] : std::vector<Fall>{{1, 1008},     // 494 + 514
                                       {2, 1220},     // 706 + 14 + 500
                                       {3, 1018},     // 490 + 14 + 514
                                       {4, 1230}}) {  // 702 + 28 + 500
    brett.zeit->Vorstellen(L == 1 ? 1ms : 7000ms);
    s->takt();
    ASSERT_EQ(s->faesser.size(), 3u + static_cast<size_t>(L));
    EXPECT_EQ(s->level, L);
    EXPECT_EQ(s->faesser.back()->GetX(), x) << "L = " << L;
    EXPECT_EQ(s->faesser.back()->GetY(), 79);
  }
}

TEST_F(SpielRegeln, HoechstensEinFassProTakt) {
  Aufbau();
  brett.zeit->Vorstellen(14000ms);
  s->takt();
  EXPECT_EQ(s->faesser.size(), 4u);
  s->takt();
  EXPECT_EQ(s->faesser.size(), 5u);
  s->takt();
  EXPECT_EQ(s->faesser.size(), 5u);
  EXPECT_EQ(s->level, 2);
}

TEST_F(SpielRegeln, RekordNurWennUebertroffenUndNeustartAmBodenNachSprung) {
  Aufbau();
  brett.zeit->Vorstellen(1234ms);
  s->takt();
  SpielEndeBeginnen();
  EXPECT_EQ(s->punkte, 1234);
  EXPECT_EQ(s->rekord, 1234);
  EXPECT_EQ(Anzeige()->Inhalt, "Rekord: 1234");
  EXPECT_FALSE(s->Spielt());
  // The new record text lies above the spokes; the button follows it, "x" last.
  const auto klickbar = brett.Mal().Klickbar();
  ASSERT_GE(klickbar.size(), 4u);
  EXPECT_EQ(klickbar[klickbar.size() - 4]->Name, "Anzeige");
  EXPECT_EQ(SpielNamen(brett.Mal(), *s), (std::vector<std::string>{"feld", "Anzeige", "x2", "x3", "x"}));
  Taste(Taste::F1);
  EXPECT_TRUE(NeustartGenommen());
  EXPECT_FALSE(s->Vorbei());

  // The second game ends with the same score, during a jump.
  Aufbau();
  const auto anzeigeVorher = Anzeige();
  Taste(Taste::Up);
  brett.zeit->Vorstellen(1234ms);
  s->takt();
  SpielEndeBeginnen();
  EXPECT_EQ(s->punkte, 1234);
  EXPECT_EQ(s->rekord, 1234);
  EXPECT_EQ(Anzeige(), anzeigeVorher) << "a tie keeps the record text";
  EXPECT_EQ(SpielNamen(brett.Mal(), *s), (std::vector<std::string>{"feld", "Anzeige", "x2", "x3", "x"}));
  EXPECT_TRUE(s->Sprungstand().Laeuft());
  Taste(Taste::Up);  // restarts, and is no jump
  EXPECT_TRUE(NeustartGenommen());

  Aufbau();
  EXPECT_EQ(s->Figur()->String(), "Man 70 80");
  EXPECT_FALSE(s->Sprungstand().Laeuft());
  EXPECT_EQ(s->Sprungstand().Zaehler(), 0);
  EXPECT_EQ(Anzeige()->Inhalt, "Rekord: 1234");
  EXPECT_EQ(s->Figur()->Objekte().front(), "8X0X4") << "two games of one figure and three barrels each";
}

TEST_F(SpielRegeln, NurTippenImKnopfStartetNeu) {
  Aufbau();
  brett.zeit->Vorstellen(500ms);
  SpielEndeBeginnen();
  mitschrift.Leeren();
  // The record text, the board beside the button, just outside its edges.
  for (auto [x, y] :
       std::vector<std::pair<float, float>>{{12, 20}, {216, 22}, {304, 22}, {260, 8}, {260, 36}}) {
    Tippen(x, y);
    // Handled, and no send: the game-over steps still wait.
    EXPECT_EQ(ueberAus.wait_for(0s), std::future_status::timeout) << "tap at " << x << "," << y;
    EXPECT_TRUE(s->Vorbei());
  }
  EXPECT_TRUE(mitschrift.Zeilen().empty());
  // Inside, edges included.
  for (auto [x, y] :
       std::vector<std::pair<float, float>>{{217, 9}, {303, 35}, {303, 9}, {217, 35}, {260, 22}}) {
    Tippen(x, y);
    ASSERT_TRUE(NeustartGenommen()) << "tap at " << x << "," << y;
    EXPECT_FALSE(s->Vorbei());
    EXPECT_TRUE(SpielNamen(brett.Mal(), *s).size() == 2u) << "the button is gone";
    SpielEndeBeginnen();
  }
  const auto z = mitschrift.Zeilen();
  EXPECT_EQ(std::count(z.begin(), z.end(), std::string("chan2 <-")), 5);
}

TEST_F(SpielRegeln, LinksBisVierRechtsOhneGrenze) {
  Aufbau();
  for (int i = 0; i < 13; ++i) Taste(Taste::Left);
  EXPECT_EQ(s->Figur()->GetX(), 4);
  auto z = mitschrift.Zeilen();
  EXPECT_EQ(std::count_if(z.begin(), z.end(), [](auto& l) { return l.starts_with("man:  "); }), 11);
  EXPECT_EQ(z.back(), "Hopser Taste:  Left");
  for (int i = 0; i < 70; ++i) Taste(Taste::Right);
  EXPECT_EQ(s->Figur()->String(), "Man 424 80");
  // Barrels still meet it by x alone.
  s->faesser[0]->posx = 430;
  EXPECT_TRUE(s->CheckKollision());
}

TEST_F(SpielRegeln, EingabeJeZustand) {
  // Set-up: no figure yet, nothing moves.
  Taste(Taste::Right);
  Tippen(200, 200);
  EXPECT_EQ(s->Figur(), nullptr);
  // Set-up after Init, before the loop runs: keys act, a tap does not.
  s->Init();
  Tippen(200, 200);
  EXPECT_FALSE(s->Sprungstand().Laeuft());
  Taste(Taste::Right);
  EXPECT_EQ(s->Figur()->GetX(), 76);
  // Other keys do nothing.
  Taste(Taste::Down);
  Taste(Taste::Space);
  EXPECT_EQ(s->Figur()->String(), "Man 76 80");
  // Playing: a tap jumps.
  s->anpfiff();
  Tippen(200, 200);
  EXPECT_TRUE(s->Sprungstand().Laeuft());
  EXPECT_EQ(s->Figur()->GetY(), 66);
  // After the collision in the last tick: keys do nothing, a tap still jumps.
  s->Reset();
  EXPECT_EQ(s->Figur()->GetY(), 80) << "Reset ends the jump on the ground";
  s->faesser[0]->posx = s->Figur()->GetX() + 2;  // at the figure once rolled
  s->takt();
  ASSERT_TRUE(s->Ko());
  Taste(Taste::Up);
  Taste(Taste::Left);
  EXPECT_EQ(s->Figur()->String(), "Man 76 80");
  Tippen(200, 200);
  EXPECT_TRUE(s->Sprungstand().Laeuft());
  EXPECT_EQ(s->Figur()->GetY(), 66);
  // Drags across the board act like taps and never move a shape.
  s->Reset();
  brett.kopflos->Ziehen(100, 200, 300, 300, 6);
  brett.kopflos->Abwarten();
  EXPECT_TRUE(s->Sprungstand().Laeuft());
  auto feld = Records(brett.Mal(), s.get(), "feld");
  ASSERT_EQ(feld.size(), 1u);
  EXPECT_EQ(feld[0]->Objekt->GetX(), -1);
  EXPECT_FALSE(s->MitMausLosgelassen("feld", 1, 2));
  mitschrift.Leeren();
  EXPECT_FALSE(s->MitMausVerschoben("feld", -1, -1));
  EXPECT_EQ(mitschrift.Zeilen(), (std::vector<std::string>{"Spiel Verschoben  feld   -1   -1"}));
}

}  // namespace
