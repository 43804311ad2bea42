// Opens the board's window and runs the program in it.
#include <pixeltafel/Pixeltafel.h>

#include "programm.h"

int main() {
  pixeltafel::NewPixeltafel(Programm);  // returns once the window is closed
  return 0;
}
