// The game's icon: the runner, made from the sprite's own cells.
#pragma once

#include <pixeltafel/tk/Symbol.h>

namespace fasshupf {

/// The runner sprite (kManText) as grey pixel art, groesse x groesse pixels:
/// each sprite cell a square of groesse / 12 pixels (whole pixels, so the art
/// stays crisp at every size), centred on a transparent ground. Sizes below
/// 12 give a transparent picture. Prints nothing.
pixeltafel::tk::Symbol LaeuferSymbol(int groesse = 200);

}  // namespace fasshupf
