// The one headless board of a fuzz target's process, started before the
// first input and reused by every input after it. Included by one source
// file per target: it defines the target's LLVMFuzzerInitialize.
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

// Started here, not inside the first input, so that libFuzzer does not count
// the board's own allocations as that input's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  KopfloseTafel();
  return 0;
}
