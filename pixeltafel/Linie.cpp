#include <pixeltafel/Linie.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace pixeltafel {

namespace {

// 1 for v > 0, -1 for v < 0, 0 for 0: a walk's step on one axis.
constexpr int64_t sgn(int64_t v) noexcept { return (v > 0) - (v < 0); }

// The Bresenham walk over the clamped end points. Within the coordinate limit
// clamping changes nothing; beyond it the line ends at the limit, so the walk
// takes at most 2^21 steps and every sum stays small.
struct Walk {
  int64_t x, y;      // current cell
  int64_t pdx, pdy;  // parallel step
  int64_t ddx, ddy;  // diagonal step
  int64_t langsam;   // deltaslowdirection
  int64_t schnell;   // deltafastdirection
  int64_t err;
  int64_t xmin, xmax, ymin, ymax;  // bounding box of the walk

  explicit Walk(const Linie& l) {
    const int64_t xstart = geo::Klemmen(l.X);
    const int64_t ystart = geo::Klemmen(l.Y);
    const int64_t xend = geo::KlemmSumme(l.X, l.Breite);
    const int64_t yend = geo::KlemmSumme(l.Y, l.Hoehe);
    int64_t dx = xend - xstart;
    int64_t dy = yend - ystart;
    const int64_t incx = sgn(dx);
    const int64_t incy = sgn(dy);
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    if (dx > dy) {
      pdx = incx, pdy = 0, langsam = dy, schnell = dx;
    } else {
      pdx = 0, pdy = incy, langsam = dx, schnell = dy;
    }
    ddx = incx, ddy = incy;
    x = xstart, y = ystart;
    err = schnell / 2;
    xmin = std::min(xstart, xend), xmax = std::max(xstart, xend);
    ymin = std::min(ystart, yend), ymax = std::max(ystart, yend);
  }

  void schritt() {
    err -= langsam;
    if (err < 0) {
      err += schnell;
      x += ddx, y += ddy;
    } else {
      x += pdx, y += pdy;
    }
  }
};

}  // namespace

void Linie::Zeichnen(Matrix& punkte) const {
  Walk w(*this);
  // Every cell of the walk lies in its bounding box.
  if (w.xmin > kBreite - 1 || w.xmax < 0 || w.ymin > kHoehe - 1 || w.ymax < 0) return;
  punkte.setzePunkt(w.x, w.y);
  for (int64_t i = 0; i < w.schnell; ++i) {
    w.schritt();
    punkte.setzePunkt(w.x, w.y);
  }
}

bool Linie::Bedeckt(Flaeche& flaeche) const {
  if (!EigenerTyp(*this)) return false;
  const Walk w(*this);
  flaeche.Dazu(w.xmin, w.xmax, w.ymin, w.ymax);
  return true;
}

bool Linie::IstEnthalten(int64_t x1, int64_t y1) const {
  Walk w(*this);
  x1 = geo::Klemmen(x1);
  y1 = geo::Klemmen(y1);
  // Hits lie within one cell of the walk's bounding box.
  if (x1 < w.xmin - 1 || x1 > w.xmax + 1 || y1 < w.ymin - 1 || y1 > w.ymax + 1) return false;
  auto nahe = [&] { return w.x - 1 <= x1 && x1 <= w.x + 1 && w.y - 1 <= y1 && y1 <= w.y + 1; };
  if (nahe()) return true;
  for (int64_t i = 0; i < w.schnell; ++i) {
    w.schritt();
    if (nahe()) return true;
  }
  return false;
}

std::string Linie::String() const { return geo::Textform("Linie: ", {X, Y, Breite, Hoehe}); }

std::shared_ptr<Linie> NewLinie(int64_t x, int64_t y, int64_t b, int64_t h) {
  return std::make_shared<Linie>(x, y, b, h);
}

std::shared_ptr<Linie> NewLinieZwischen(int64_t x, int64_t y, int64_t x2, int64_t y2) {
  // One axis: its start and delta. The exact difference is taken where it
  // fits; otherwise both ends lie far beyond the limit on opposite sides,
  // and the clamped ends give the same line.
  auto achse = [](int64_t a, int64_t a2) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const bool passt = a < 0 ? a2 <= kMax + a : a2 >= kMin + a;
    return passt ? std::make_pair(a, a2 - a)
                 : std::make_pair(geo::Klemmen(a), geo::Klemmen(a2) - geo::Klemmen(a));
  };
  const auto [xa, b] = achse(x, x2);
  const auto [ya, h] = achse(y, y2);
  return NewLinie(xa, ya, b, h);
}

}  // namespace pixeltafel
