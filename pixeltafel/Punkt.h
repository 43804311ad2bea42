// A single cell; also the base of every other shape, carrying its anchor.
#pragma once

#include <cstdint>
#include <memory>

#include <pixeltafel/Ausdehnung.h>

namespace pixeltafel {

/// A point, and the anchor (X, Y) of Kreis, Linie, Rechteck and Text.
///
/// Shapes do no locking. A shape stored in a surface is shared with the
/// window's threads: change it through the surface (VerschiebeObjektNach) or
/// while holding the board lock (Malflaeche::Sperren).
class Punkt : public Ausdehnung {
 public:
  int64_t X = 0;
  int64_t Y = 0;

  Punkt() = default;
  Punkt(int64_t x, int64_t y) : X(x), Y(y) {}

  int64_t GetX() const override { return X; }
  int64_t GetY() const override { return Y; }
  /// True exactly at (X, Y).
  bool IstEnthalten(int64_t x, int64_t y) const override;
  void SetX(int64_t x) override { X = x; }
  void SetY(int64_t y) override { Y = y; }
  void Verschieben(int64_t x, int64_t y) override;
  /// Sets the cell (X, Y).
  void Zeichnen(Matrix& punkte) const override;
  /// The cell (X, Y).
  bool Bedeckt(Flaeche& flaeche) const override;
};

std::shared_ptr<Punkt> NewPunkt(int64_t x, int64_t y);

}  // namespace pixeltafel
