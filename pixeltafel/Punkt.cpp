/*
 * Moves, draws and reports the extent of a single cell held as X and Y.
 */
#include <pixeltafel/Punkt.h>

namespace pixeltafel {

// Plain comparison: no arithmetic, so no clamping is needed.
bool Punkt::IstEnthalten(int64_t x, int64_t y) const { return x == X && y == Y; }

void Punkt::Verschieben(int64_t x, int64_t y) {
  X = geo::Summe(X, x);
  Y = geo::Summe(Y, y);
}

void Punkt::Zeichnen(Matrix& punkte) const { punkte.setzePunkt(X, Y); }

bool Punkt::Bedeckt(Flaeche& flaeche) const {
  // On false nothing has been added to flaeche, so a caller must check the result before relying
  // on it.
  if (!EigenerTyp(*this)) return false;
  flaeche.Dazu(geo::Klemmen(X), geo::Klemmen(X), geo::Klemmen(Y), geo::Klemmen(Y));
  return true;
}

std::shared_ptr<Punkt> NewPunkt(int64_t x, int64_t y) { return std::make_shared<Punkt>(x, y); }

}  // namespace pixeltafel
