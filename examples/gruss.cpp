// The first program: a greeting in the status text and on the board, and the
// clock in the toolbar counting the seconds since the start.
#include <pixeltafel/Pixeltafel.h>  // the board and every shape

using namespace pixeltafel;

// The board calls this on a task of its own once the window is up. When it
// returns, the window stays open until the user closes it.
void gruss(Pixeltafel& pt) {
  pt.TextZeigen("Hallo, Welt!");  // the status text, in the middle of the toolbar

  // The board has 400 x 500 cells, (0, 0) at the top left, y growing
  // downwards. A text's letters stand above its y: capitals in rows y - 8 to
  // y - 3, the tails of g, j, p, q and y down to y - 1.
  pt.NeuerText(158, 254, "Hallo, Welt!");
  pt.NeuesRechteck(148, 238, 100, 24);  // x, y, width, height: a frame round it
  pt.NeuerText(60, 300, "Die Uhr unten links zaehlt die Sekunden.");

  pt.StarteUhr();
}

int main() {
  NewPixeltafel(gruss);  // returns once the window is closed
  return 0;
}
