// The program on the headless display: no window, and time stands still
// until the program pauses. The checks of pixeltafel/Pruefen.h compare a part
// of the board with a picture ('#' black, '.' white), and say where a named
// shape stands and where a drawing is.
#include <gtest/gtest.h>

#include <memory>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Pruefen.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/tk/Kopflos.h>
#include <pixeltafel/tk/Tasten.h>

#include "programm.h"

using pixeltafel::Zeigerstelle;
using namespace pixeltafel::pruefen;

// Each test starts the program on the headless display, with a test clock
// that holds it at every Pause until the test lets it pass, and begins once
// the program has set up its board.
class MeinProgramm : public ::testing::Test {
 protected:
  void SetUp() override {
    uhr->Steuern();  // every Pause of the program waits for the test
    kopflos->Starten(Programm, uhr);
    ASSERT_TRUE(uhr->WarteBisGehalten());  // it has set the board up and waits at its first Pause
  }
  void TearDown() override { kopflos->Ausschalten(); }

  std::shared_ptr<pixeltafel::Testuhr> uhr = std::make_shared<pixeltafel::Testuhr>();
  std::shared_ptr<pixeltafel::tk::Kopflos> kopflos = std::make_shared<pixeltafel::tk::Kopflos>();
};

TEST_F(MeinProgramm, ZaehltDieTapsAufDenKasten) {
  EXPECT_EQ(kopflos->StatusText(), "Tipp auf den Kasten!");
  auto& mal = *kopflos->Tafel().Mal;
  // The box's top-left corner at (150, 220), and white around it.
  EXPECT_TRUE(GleichesBild(mal, 148, 218,
                           {
                               "....",
                               "....",
                               "..##",
                               "..#.",
                           }));

  kopflos->Tippen(200, 240);  // in the box
  kopflos->Tippen(10, 10);    // beside it
  kopflos->Tippen(160, 250);
  kopflos->Abwarten();  // every tap handled
  EXPECT_EQ(kopflos->StatusText(), "2 mal getippt");
}

TEST_F(MeinProgramm, ZeigtDieTaste) {
  kopflos->Taste(pixeltafel::tk::Taste::Space);
  kopflos->Abwarten();
  EXPECT_EQ(kopflos->StatusText(), "Taste Space");
}

TEST_F(MeinProgramm, DerGrussStehtMittigUeberDemKasten) {
  // The black cells between the rows 190 and 199: the greeting's letters.
  const auto gruss = Umriss(*kopflos->Tafel().Mal, 0, 190, 400, 10);
  ASSERT_TRUE(gruss);
  // Centred on the box's middle column, 200, as far as the letters' ink goes
  // (a letter's ink need not fill its box: "!" is one column wide).
  const auto mitte = gruss->x + gruss->breite / 2;
  EXPECT_NEAR(mitte, 200, 3);
}

TEST_F(MeinProgramm, DerPunktLaeuftHinUndHer) {
  auto& mal = *kopflos->Tafel().Mal;
  EXPECT_EQ(Stelle(mal, "punkt"), (Zeigerstelle{150, 280}));

  ASSERT_TRUE(uhr->Takte(10));  // ten steps on: column 160
  EXPECT_EQ(Stelle(mal, "punkt"), (Zeigerstelle{160, 280}));
  EXPECT_TRUE(mal.Zelle(160, 280));
  EXPECT_FALSE(mal.Zelle(150, 280));

  ASSERT_TRUE(uhr->Takte(100));  // at 250 it turns: 90 steps there, 10 back
  EXPECT_EQ(Stelle(mal, "punkt"), (Zeigerstelle{240, 280}));
}
