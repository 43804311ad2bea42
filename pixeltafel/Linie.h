// Straight line: a Bresenham walk with parallel and diagonal steps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <pixeltafel/Punkt.h>

namespace pixeltafel {

/// A line from (X, Y) to (X + Breite, Y + Hoehe), both ends included; the
/// deltas may be negative or zero. It sets max(|Breite|, |Hoehe|) + 1 cells.
/// The hit test accepts a 3 x 3 box around every cell of the walk, on or off
/// the board.
class Linie : public Punkt {
 public:
  int64_t Breite = 0;
  int64_t Hoehe = 0;

  Linie(int64_t x, int64_t y, int64_t breite, int64_t hoehe) : Punkt(x, y), Breite(breite), Hoehe(hoehe) {}

  bool IstEnthalten(int64_t x, int64_t y) const override;
  void Zeichnen(Matrix& punkte) const override;
  /// The box spanned by the clamped ends.
  bool Bedeckt(Flaeche& flaeche) const override;
  /// "Linie: X Y Breite Hoehe".
  std::string String() const;
};

/// A line at (x, y) with deltas (b, h): a start point, a width and a height,
/// as NewRechteck takes them. Not end points: the board's NeueLinie(x, y, x2,
/// y2) takes two end points. A caller with two end points passes
/// b = x2 - x and h = y2 - y, or uses NewLinieZwischen.
std::shared_ptr<Linie> NewLinie(int64_t x, int64_t y, int64_t b, int64_t h);

/// The line from (x, y) to (x2, y2), as the surface's line operations make
/// it: NewLinie(x, y, x2 - x, y2 - y). Where a difference does not fit in 64
/// bits (an end beyond 2^62, far beyond the coordinate limit), that axis is
/// made from the clamped ends instead, so the line still runs between the
/// clamped end points, as every line does.
std::shared_ptr<Linie> NewLinieZwischen(int64_t x, int64_t y, int64_t x2, int64_t y2);

}  // namespace pixeltafel
