// Opens the board's window and runs the program in it.
#include <pixeltafel/Pixeltafel.h>

#include "programm.h"

int main() {
  pixeltafel::NewPixeltafel(Programm, "Mein Programm");  // the window's title; returns once it is closed
  return 0;
}
