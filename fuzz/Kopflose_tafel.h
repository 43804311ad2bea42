// The one headless board of a fuzz target's process, started at the first
// call and reused by every input after it.
#pragma once

#include <memory>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Zeitgeber.h>
#include <pixeltafel/tk/Kopflos.h>

inline pixeltafel::tk::Kopflos& KopfloseTafel() {
  // Never destroyed: the board's threads run until the process ends.
  static pixeltafel::tk::Kopflos* const kopflos = [] {
    auto* k = new pixeltafel::tk::Kopflos();
    k->Starten([](pixeltafel::Pixeltafel&) {}, std::make_shared<pixeltafel::Testzeit>());
    k->WartenAufProgramm();
    return k;
  }();
  return *kopflos;
}
