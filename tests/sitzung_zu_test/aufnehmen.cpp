// Records a session of the tiny program on the headless display into the
// file argv[1], as a player would in the window: Right twice, a mark (F12),
// Right once more, the window closed.
#include <cstdio>
#include <memory>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/tk/Kopflos.h>
#include <pixeltafel/tk/Tasten.h>

#include "klein.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  using pixeltafel::tk::Taste;
  auto uhr = std::make_shared<pixeltafel::Testuhr>();
  uhr->Steuern();
  auto kopflos = std::make_shared<pixeltafel::tk::Kopflos>();
  pixeltafel::Optionen optionen;
  // A title that would end the generated source's raw string early, were its
  // delimiter not chosen to avoid it.
  optionen.titel = "Klein )sitzung";
  optionen.aufnahme = argv[1];
  kopflos->Starten(Klein, uhr, optionen);
  if (!uhr->WarteBisGehalten()) return std::fputs("the program did not come to its first pause\n", stderr), 1;
  for (Taste taste : {Taste::Right, Taste::Right, Taste::F12, Taste::Right}) {
    kopflos->Taste(taste);
    kopflos->Abwarten();
    if (!uhr->Takte(2)) return std::fputs("the program did not take two steps\n", stderr), 1;
  }
  kopflos->Ausschalten();
  return 0;
}
