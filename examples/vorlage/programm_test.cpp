// The program on the headless display: no window, and time stands still.
#include <gtest/gtest.h>

#include <memory>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Zeitgeber.h>
#include <pixeltafel/tk/Kopflos.h>

#include "programm.h"

TEST(Programm, ZaehltDieTapsAufDenKasten) {
  auto kopflos = std::make_shared<pixeltafel::tk::Kopflos>();
  kopflos->Starten(Programm, std::make_shared<pixeltafel::Testzeit>());
  kopflos->WartenAufProgramm();  // it has set the board up and returned
  EXPECT_EQ(kopflos->StatusText(), "Tipp auf den Kasten!");
  EXPECT_TRUE(kopflos->Tafel().Mal->Zelle(150, 220));  // the box's corner

  kopflos->Tippen(200, 240);  // in the box
  kopflos->Tippen(10, 10);    // beside it
  kopflos->Tippen(160, 250);
  kopflos->Abwarten();  // every tap handled
  EXPECT_EQ(kopflos->StatusText(), "2 mal getippt");
  kopflos->Beenden();
}
