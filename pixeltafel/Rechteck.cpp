#include <pixeltafel/Rechteck.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace pixeltafel {

namespace {

// The clamped corners (exact within the coordinate limit).
struct Ecken {
  int64_t x1, y1, x2, y2;
  explicit Ecken(const Rechteck& r)
      : x1(geo::Klemmen(r.X)),
        y1(geo::Klemmen(r.Y)),
        x2(geo::KlemmSumme(r.X, r.Breite)),
        y2(geo::KlemmSumme(r.Y, r.Hoehe)) {}
};

}  // namespace

void Rechteck::Zeichnen(Matrix& punkte) const {
  // Only the part of each edge that lies on the board is walked, so a huge
  // rectangle costs no more than one as large as the board.
  const auto [x1, y1, x2, y2] = Ecken(*this);
  if (Breite >= 0) {  // the horizontal edges: rows Y and Y + Hoehe
    const int64_t von = std::max<int64_t>(x1, 0);
    const int64_t bis = std::min<int64_t>(x2, kBreite - 1);
    for (int64_t i = von; i <= bis; ++i) {
      punkte.setzePunkt(i, y1);
      punkte.setzePunkt(i, y2);
    }
  }
  if (Hoehe >= 0) {  // the vertical edges: columns X and X + Breite
    const int64_t von = std::max<int64_t>(y1, 0);
    const int64_t bis = std::min<int64_t>(y2, kHoehe - 1);
    if (von <= bis) {
      // A column is contiguous in the matrix: one fill per edge, for an edge
      // whose first cell in the run is on the board.
      for (const int64_t spalte : {x1, x2}) {
        if (AufDemBrett(spalte, von)) {
          std::memset(&punkte.Punkte[spalte][von], 1, static_cast<size_t>(bis - von + 1));
        }
      }
    }
  }
}

bool Rechteck::Bedeckt(Flaeche& flaeche) const {
  if (!EigenerTyp(*this)) return false;
  const auto [x1, y1, x2, y2] = Ecken(*this);
  if (Breite >= 0) {
    flaeche.Dazu(x1, x2, y1, y1);
    flaeche.Dazu(x1, x2, y2, y2);
  }
  if (Hoehe >= 0) {
    flaeche.Dazu(x1, x1, y1, y2);
    flaeche.Dazu(x2, x2, y1, y2);
  }
  return true;
}

bool Rechteck::IstEnthalten(int64_t x, int64_t y) const {
  // A negative extent is never hit (checked first, since clamping could make
  // both ends equal).
  if (Breite < 0 || Hoehe < 0) return false;
  x = geo::Klemmen(x);
  y = geo::Klemmen(y);
  return geo::Klemmen(X) <= x && x <= geo::KlemmSumme(X, Breite) && geo::Klemmen(Y) <= y &&
         y <= geo::KlemmSumme(Y, Hoehe);
}

std::string Rechteck::String() const { return geo::Textform("Rechteck: ", {X, Y, Breite, Hoehe}); }

std::shared_ptr<Rechteck> NewRechteck(int64_t x, int64_t y, int64_t b, int64_t h) {
  return std::make_shared<Rechteck>(x, y, b, h);
}

}  // namespace pixeltafel
