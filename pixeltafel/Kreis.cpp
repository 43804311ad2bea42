#include <pixeltafel/Kreis.h>

#include <string>

namespace pixeltafel {

namespace {

// Octant offsets of a drawn circle never exceed this radius (see Zeichnen);
// a hit test treats any larger |Radius| as covering every clamped cell.
constexpr int64_t kGrosserRadius = 4 * kReichweite;

}  // namespace

void Kreis::setSymetricPixelCirle(int64_t x, int64_t y, int64_t x0, int64_t y0, Matrix& mf) {
  // Saturating sums, so any arguments are safe; setzePunkt rejects every
  // off-board cell anyway. (Zeichnen's own sums never come near the limits.)
  using geo::Differenz;
  using geo::Summe;
  mf.setzePunkt(Summe(x0, x), Summe(y0, y));
  mf.setzePunkt(Differenz(x0, x), Summe(y0, y));
  mf.setzePunkt(Summe(x0, x), Differenz(y0, y));
  mf.setzePunkt(Differenz(x0, x), Differenz(y0, y));
  mf.setzePunkt(Summe(x0, y), Summe(y0, x));
  mf.setzePunkt(Differenz(x0, y), Summe(y0, x));
  mf.setzePunkt(Summe(x0, y), Differenz(y0, x));
  mf.setzePunkt(Differenz(x0, y), Differenz(y0, x));
}

void Kreis::Zeichnen(Matrix& punkte) const {
  if (Radius < 0) return;  // the loop condition 0 <= Radius fails at once
  // Every cell lies in the bounding square X..X+2R x Y..Y+2R: a square that
  // misses the board sets nothing, whatever its size.
  const int64_t durchmesser = geo::Summe(Radius, Radius);
  if (X > kBreite - 1 || Y > kHoehe - 1 || geo::Summe(X, durchmesser) < 0 || geo::Summe(Y, durchmesser) < 0) {
    return;
  }
  // Up to twice the coordinate limit the outline is drawn exactly: a centre
  // within the limit may lie that far from the board. A larger radius around
  // a centre within the limit, or around one clamped to the limit (as the hit
  // test sees it), encloses the whole board, so its outline sets no cell
  // there. This also bounds the walk to about 1.5 million steps.
  if (Radius > 2 * kReichweite) return;
  // Now X >= -2R and Y >= -2R with R <= 2^21: all sums below are small.
  const int64_t x0 = X + Radius;
  const int64_t y0 = Y + Radius;
  int64_t dHat = 5 - 4 * Radius;
  int64_t x = 0;
  int64_t y = Radius;
  while (x <= y) {
    setSymetricPixelCirle(x, y, x0, y0, punkte);
    if (dHat > 0) {
      dHat += 8 * x - 8 * y + 20;
      --y;
    } else {
      dHat += 8 * x + 12;
    }
    ++x;
  }
}

bool Kreis::IstEnthalten(int64_t x, int64_t y) const {
  // Centre and argument clamped to +-2^20, so each difference is below 2^22
  // and the sum of squares below 2^45. A |Radius| of 2^22 or more covers all
  // of that, so it is capped there before squaring.
  const int64_t xdiff = geo::KlemmSumme(X, Radius) - geo::Klemmen(x);
  const int64_t ydiff = geo::KlemmSumme(Y, Radius) - geo::Klemmen(y);
  const int64_t r = (Radius > kGrosserRadius || Radius < -kGrosserRadius) ? kGrosserRadius
                                                                          : (Radius < 0 ? -Radius : Radius);
  return xdiff * xdiff + ydiff * ydiff <= r * r;
}

std::string Kreis::String() const { return geo::Textform("Kreis: ", {X, Y, Radius}); }

std::shared_ptr<Kreis> NewKreis(int64_t x, int64_t y, int64_t radius) {
  return std::make_shared<Kreis>(x, y, radius);
}

}  // namespace pixeltafel
