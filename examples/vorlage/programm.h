// The program's run function: the board calls it on a task of its own once
// the window is up.
#pragma once

#include <pixeltafel/Pixeltafel.h>

void Programm(pixeltafel::Pixeltafel& pt);
