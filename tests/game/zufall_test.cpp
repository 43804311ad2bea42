// A few thousand random keys, taps and drags against the running game, which
// plays on virtual time as fast as it can. Built with -fsanitize=thread this
// is the game's race check; in every build it checks that the figure and its
// points stay together and that every line arrives whole.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Spielhilfe.h"
#include "game/Spiel.h"

namespace {

using pixeltafel::tk::Taste;
using spielhilfe::Brett;
using spielhilfe::Mitschrift;

TEST(Zufall, TastenTippenUndZiehenGegenDasLaufendeSpiel) {
  Brett brett;
  Mitschrift mitschrift;
  brett.Programm();
  ASSERT_TRUE(mitschrift.WarteAufAnfang("Zeit: "));
  auto& k = *brett.kopflos;

  std::mt19937 zufall(4711);
  const std::vector<Taste> tasten = {Taste::Left, Taste::Right, Taste::Up,
                                     Taste::Up,   Taste::Down,  Taste::Space};
  std::uniform_int_distribution<int> art(0, 9), taste(0, static_cast<int>(tasten.size()) - 1);
  std::uniform_real_distribution<float> x(-20, 430), y(-20, 520), knopfX(217, 303), knopfY(9, 35);
  k.Taste(Taste::Space);  // the first start, so that the game object exists
  auto s = brett.Spiel();
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 3000; ++i) {
    switch (art(zufall)) {
      case 0:
      case 1:
      case 2:
      case 3:
        k.Taste(tasten[static_cast<size_t>(taste(zufall))]);
        break;
      case 4:
      case 5:
        k.Tippen(x(zufall), y(zufall));
        break;
      case 6:
        k.Tippen(knopfX(zufall), knopfY(zufall));
        break;
      case 7:
        k.Ziehen(x(zufall), y(zufall), x(zufall), y(zufall), 3);
        break;
      case 8:
        k.Druecken(pixeltafel::tk::Maustaste::Sekundaer, x(zufall), y(zufall));
        k.Bewegen(x(zufall), y(zufall));
        k.Loslassen(pixeltafel::tk::Maustaste::Sekundaer, x(zufall), y(zufall));
        break;
      default:
        k.Wiederholen(tasten[static_cast<size_t>(taste(zufall))]);
        break;
    }
    // Injection is far faster than the game's ticks: now and then let the
    // game play on until it ends by itself, so that games end and restart
    // amid the input.
    if (i % 300 == 299) {
      k.Abwarten();
      // Right has no bound, and barrels never roll beyond x 500: bring a
      // figure that walked off the board back within their reach. A game
      // that ends meanwhile leaves the figure where it is.
      for (auto m = s->Figur(); m && m->GetX() > 300 && !s->Vorbei(); m = s->Figur()) {
        k.Taste(Taste::Left);
        k.Abwarten();
      }
      // The game over's line: one more than before, unless the game is over
      // already (the line may then still be on its way).
      const int enden = mitschrift.Anzahl("chan ende:  true");
      EXPECT_TRUE(s->Vorbei() || mitschrift.WarteAuf("chan ende:  true", enden + 1))
          << "the game should end by itself (running " << s->Spielt() << ", ko " << s->Ko() << ")";
    }
  }
  k.Abwarten();
  brett.kopflos->Ausschalten();  // mid-game, mid-wait or mid-hand-over alike

  // The figure's points are where the figure is.
  const auto m = s->Figur();
  ASSERT_NE(m, nullptr);
  size_t i = 0;
  for (auto& v : brett.Mal().Klickbar()) {
    if (v->Empfaenger != fasshupf::tmp || !v->Name.starts_with(std::to_string(m->Id()) + "X")) continue;
    const auto& name = m->Objekte()[i++];
    ASSERT_EQ(v->Name, name);
    const auto a = name.find('X'), b = name.find('X', a + 1);
    EXPECT_EQ(v->Objekt->GetX(), m->GetX() + std::stoll(name.substr(b + 1))) << name;
    EXPECT_EQ(v->Objekt->GetY(), m->GetY() + std::stoll(name.substr(a + 1, b - a - 1))) << name;
  }
  EXPECT_EQ(i, 63u);

  // Every line is one of the game's lines, whole.
  const std::regex form(
      "Zeit:  \\d+|Spielstart| faesser:  \\d+   m: Man -?\\d+ -?\\d+|Hopser Taste:  \\w+|Taste vor chan|"
      "Maus vor chan start|man:  Man -?\\d+ -?\\d+|chan ende:  true|chan received ende:  (true|false)|"
      "vor chan ende|chan1 <-|chan2 <-|(Angeklickt|Losgelassen|Verschoben|Spiel Verschoben)  \\w+   -?\\d+   "
      "-?\\d+|"
      "[ X]*");
  const auto zeilen = mitschrift.Zeilen();
  for (const auto& z : zeilen) EXPECT_TRUE(std::regex_match(z, form)) << "[" << z << "]";
  const auto neustarts = std::count(zeilen.begin(), zeilen.end(), std::string("chan2 <-"));
  EXPECT_GT(neustarts, 0) << "the random input should have restarted at least one game";
}

}  // namespace
