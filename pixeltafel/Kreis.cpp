#include <pixeltafel/Kreis.h>

#include <optional>
#include <string>
#include <utility>

namespace pixeltafel {

namespace {

// Octant offsets of a drawn circle never exceed this radius (see Zeichnen);
// a hit test treats any larger |Radius| as covering every clamped cell.
constexpr int64_t kGrosserRadius = 4 * kReichweite;

// The centre of the drawn outline, clamped like every derived position, or
// nothing when the outline sets no board cell. A larger radius than twice
// the limit around a clamped centre encloses the whole board (no cell lies
// 1.5 million cells from such a centre), so its outline never touches it;
// the bound also limits the walk to about 1.5 million steps.
std::optional<std::pair<int64_t, int64_t>> gezeichneteMitte(const Kreis& k) {
  if (k.Radius < 0 || k.Radius > 2 * kReichweite) return std::nullopt;
  return std::make_pair(geo::KlemmSumme(k.X, k.Radius), geo::KlemmSumme(k.Y, k.Radius));
}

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
  // A negative Radius draws nothing: the loop condition 0 <= Radius fails.
  const auto mitte = gezeichneteMitte(*this);
  if (!mitte) return;
  // Centre within the limit, Radius up to twice it: all sums below are
  // small. Every cell lies in the bounding square around the centre; a
  // square that misses the board sets nothing.
  const auto [x0, y0] = *mitte;
  if (x0 - Radius > kBreite - 1 || y0 - Radius > kHoehe - 1 || x0 + Radius < 0 || y0 + Radius < 0) return;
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

bool Kreis::Bedeckt(Flaeche& flaeche) const {
  if (!EigenerTyp(*this)) return false;
  if (const auto mitte = gezeichneteMitte(*this)) {
    const auto [x0, y0] = *mitte;
    flaeche.Dazu(x0 - Radius, x0 + Radius, y0 - Radius, y0 + Radius);
  }
  return true;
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
