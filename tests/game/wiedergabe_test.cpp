// The game recorded like any program (Optionen::aufnahme) and played again
// on the headless display: the same board at every tick and at the end, and
// the same transcript.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Matrix.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Wiedergabe.h>
#include <pixeltafel/tk/Kopflos.h>

#include "Spielhilfe.h"
#include "game/Spiel.h"

namespace {

using pixeltafel::tk::Taste;
using spielhilfe::Mitschrift;

// The transcript without the line the user task writes as it takes a start
// from the rendezvous: it races with the handler's own lines, in any run.
std::vector<std::string> OhneWettlauf(std::vector<std::string> z) {
  z.erase(
      std::remove_if(z.begin(), z.end(), [](const std::string& l) { return l.starts_with("chan received"); }),
      z.end());
  return z;
}

TEST(Wiedergabe, DasSpielSpieltSeineSitzungNach) {
  const auto pfad = std::filesystem::temp_directory_path() / "spiel_wiedergabe_test.txt";
  auto brett = std::make_unique<pixeltafel::Matrix>();
  std::vector<std::string> gespielt;
  {
    spielhilfe::WeisserHintergrund();
    fasshupf::idcount = 0;
    Mitschrift mitschrift;
    auto uhr = std::make_shared<pixeltafel::Testuhr>();
    auto k = std::make_shared<pixeltafel::tk::Kopflos>();
    pixeltafel::Optionen optionen;
    optionen.aufnahme = pfad.string();
    k->Starten(fasshupf::doLauf, uhr, optionen);
    ASSERT_TRUE(mitschrift.WarteAufAnfang("Zeit: ")) << "the game did not calibrate";
    uhr->Steuern();
    k->Taste(Taste::Zeichen, 0, "a");  // the start
    ASSERT_TRUE(uhr->WarteBisGehalten()) << "the game did not start";
    k->Taste(Taste::Right);
    k->Taste(Taste::Right);
    k->Abwarten();
    ASSERT_TRUE(uhr->Takte(5));
    k->Taste(Taste::Up);
    k->Abwarten();
    ASSERT_TRUE(uhr->Takte(40));
    k->Tippen(200, 200);  // a tap jumps
    k->Abwarten();
    ASSERT_TRUE(uhr->Takte(60));
    k->Tafel().Mal->MatrixKopieren(*brett);
    gespielt = mitschrift.Zeilen();
    k->Ausschalten();
  }

  spielhilfe::WeisserHintergrund();
  fasshupf::idcount = 0;
  Mitschrift mitschrift;
  {
    pixeltafel::Wiedergabe wiedergabe(fasshupf::doLauf, pixeltafel::Wiedergabe::Datei(pfad.string()));
    ASSERT_TRUE(wiedergabe.BisZumEnde()) << wiedergabe.Abweichung();
    EXPECT_EQ(wiedergabe.Schritte(), 106u);
    auto nachher = std::make_unique<pixeltafel::Matrix>();
    wiedergabe.Mal().MatrixKopieren(*nachher);
    for (int64_t x = 0; x < pixeltafel::kBreite; ++x) {
      for (int64_t y = 0; y < pixeltafel::kHoehe; ++y) {
        ASSERT_EQ(nachher->Punkte[x][y], brett->Punkte[x][y]) << "cell (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(OhneWettlauf(mitschrift.Zeilen()), OhneWettlauf(gespielt));
  EXPECT_GT(gespielt.size(), 20u);
  // The ground line: a board that is drawn, not a blank one.
  EXPECT_TRUE(brett->Punkte[200][92]);
  EXPECT_FALSE(brett->Punkte[200][150]);
  std::filesystem::remove(pfad);
}

}  // namespace
