// Opens the board's window and runs the program in it.
#include <pixeltafel/Pixeltafel.h>

#include "programm.h"

int main() {
  // TITEL, the window's title, is set in CMakeLists.txt. Returns once the
  // window is closed.
  pixeltafel::NewPixeltafel(Programm, TITEL);
  return 0;
}
