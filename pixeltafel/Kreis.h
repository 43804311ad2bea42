// Circle outline: the integer midpoint algorithm.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <pixeltafel/Punkt.h>

namespace pixeltafel {

/// A circle outline. (X, Y) is the top-left corner of its bounding square;
/// the centre is (X + Radius, Y + Radius). The outline is one cell thick; the
/// hit test covers the filled disc, so some outline cells are not hits.
/// A negative Radius draws nothing.
class Kreis : public Punkt {
 public:
  int64_t Radius = 0;

  Kreis(int64_t x, int64_t y, int64_t radius) : Punkt(x, y), Radius(radius) {}

  /// (X + Radius - x)^2 + (Y + Radius - y)^2 <= Radius^2.
  bool IstEnthalten(int64_t x, int64_t y) const override;
  void Zeichnen(Matrix& punkte) const override;
  /// The bounding square around the clamped centre; none for a negative
  /// Radius.
  bool Bedeckt(Flaeche& flaeche) const override;
  /// "Kreis: X Y Radius".
  std::string String() const;

  /// Sets the eight cells symmetric about (x0, y0) for octant offset (x, y).
  static void setSymetricPixelCirle(int64_t x, int64_t y, int64_t x0, int64_t y0, Matrix& mf);
};

std::shared_ptr<Kreis> NewKreis(int64_t x, int64_t y, int64_t radius);

}  // namespace pixeltafel
