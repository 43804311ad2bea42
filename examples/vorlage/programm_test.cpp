// The program on the headless display: no window, and time stands still
// until the program pauses.
#include <gtest/gtest.h>

#include <memory>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/tk/Kopflos.h>

#include "programm.h"

TEST(Programm, ZaehltDieTapsAufDenKasten) {
  auto uhr = std::make_shared<pixeltafel::Testuhr>();
  uhr->Steuern();  // every Pause of the program waits for the test
  auto kopflos = std::make_shared<pixeltafel::tk::Kopflos>();
  kopflos->Starten(Programm, uhr);
  ASSERT_TRUE(uhr->WarteBisGehalten());  // it has set the board up and waits at its first Pause
  EXPECT_EQ(kopflos->StatusText(), "Tipp auf den Kasten!");
  EXPECT_TRUE(kopflos->Tafel().Mal->Zelle(150, 220));  // the box's corner

  kopflos->Tippen(200, 240);  // in the box
  kopflos->Tippen(10, 10);    // beside it
  kopflos->Tippen(160, 250);
  kopflos->Abwarten();  // every tap handled
  EXPECT_EQ(kopflos->StatusText(), "2 mal getippt");
  kopflos->Beenden();
}

TEST(Programm, DerPunktLaeuftHinUndHer) {
  auto uhr = std::make_shared<pixeltafel::Testuhr>();
  uhr->Steuern();
  auto kopflos = std::make_shared<pixeltafel::tk::Kopflos>();
  kopflos->Starten(Programm, uhr);
  ASSERT_TRUE(uhr->WarteBisGehalten());
  auto& mal = *kopflos->Tafel().Mal;
  EXPECT_TRUE(mal.Zelle(150, 280));

  ASSERT_TRUE(uhr->Takte(10));  // ten steps on: column 160
  EXPECT_TRUE(mal.Zelle(160, 280));
  EXPECT_FALSE(mal.Zelle(150, 280));

  ASSERT_TRUE(uhr->Takte(100));  // at 250 it turns: 90 steps there, 10 back
  EXPECT_TRUE(mal.Zelle(240, 280));
  kopflos->Beenden();
}
