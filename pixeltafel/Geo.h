// The interface every shape implements, and the rules for coordinates.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <pixeltafel/Matrix.h>
#include <pixeltafel/Saettigung.h>

namespace pixeltafel {

/// Coordinates, sizes and deltas are signed 64-bit board cells: x to the
/// right, y downwards, (0, 0) the top-left cell. Shapes may lie partly or
/// wholly off the board; their off-board cells are simply not set.
///
/// Extreme values. Every position a shape computes from its fields (an end
/// point, a centre, a glyph column) and every argument of a hit test is first
/// clamped to [-kReichweite, +kReichweite]; sums and moves saturate instead
/// of overflowing. A shape that reaches further than that is drawn and
/// hit-tested as if it ended at the limit. Within the limit every result is
/// exact; the board itself is 400 x 500, so only shapes that are millions of
/// cells long can tell. This keeps the arithmetic free of overflow and bounds
/// the work of drawing one shape.
inline constexpr int64_t kReichweite = int64_t{1} << 20;

/// The shape interface; operations in this slot order.
class Geo {
 public:
  virtual ~Geo() = default;

  virtual int64_t GetX() const = 0;
  virtual int64_t GetY() const = 0;
  /// Hit test of board cell (x, y).
  virtual bool IstEnthalten(int64_t x, int64_t y) const = 0;
  virtual void SetX(int64_t x) = 0;
  virtual void SetY(int64_t y) = 0;
  /// Moves the anchor by (x, y) (saturating).
  virtual void Verschieben(int64_t x, int64_t y) = 0;
  /// Draws the shape into `punkte`; only ever sets cells to black.
  virtual void Zeichnen(Matrix& punkte) const = 0;
};

namespace geo {
/// v clamped to [-kReichweite, kReichweite].
constexpr int64_t Klemmen(int64_t v) noexcept {
  return v < -kReichweite ? -kReichweite : (v > kReichweite ? kReichweite : v);
}
/// a + b without overflow: the sum saturates at the int64 limits.
constexpr int64_t Summe(int64_t a, int64_t b) noexcept { return SaettigendeSumme(a, b); }
/// a - b without overflow: the difference saturates at the int64 limits.
constexpr int64_t Differenz(int64_t a, int64_t b) noexcept { return SaettigendeDifferenz(a, b); }
/// Clamped a + b: Klemmen(Summe(a, b)).
inline int64_t KlemmSumme(int64_t a, int64_t b) noexcept { return Klemmen(Summe(a, b)); }
/// The text form shared by the shapes: `praefix` followed by the numbers in
/// decimal, joined by single blanks ("Linie: 0 92 400 0").
std::string Textform(std::string_view praefix, std::initializer_list<int64_t> zahlen);
}  // namespace geo

}  // namespace pixeltafel
