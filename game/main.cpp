// The barrel-jump game: the board's window with the game as its run function.
#include <pixeltafel/Pixeltafel.h>

#include <pixeltafel/tk/Symbol.h>

#include "game/Spiel.h"
#include "game/Symbol.h"
#include "game/Zeile.h"

int main() {
  fasshupf::Zeile("Start main");
  pixeltafel::tk::SetzeProgrammsymbol(fasshupf::LaeuferSymbol());
  // Returns when the window is closed; the game's task ends with it.
  pixeltafel::NewPixeltafel(fasshupf::doLauf);
  return 0;
}
