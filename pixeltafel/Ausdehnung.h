// Where a shape draws: the cells its Zeichnen may set, reported by the shape
// itself so that the surface can restore and repaint just those.
#pragma once

#include <cstdint>
#include <typeinfo>

namespace pixeltafel {

/// Columns Links..Rechts and rows Oben..Unten, ends included; empty (the
/// default) when Links > Rechts. The box may reach beyond the board.
struct Kasten {
  int64_t Links = 0;
  int64_t Rechts = -1;
  int64_t Oben = 0;
  int64_t Unten = -1;

  /// The box between the cells (x1, y1) and (x2, y2), ends in either order.
  static Kasten Zwischen(int64_t x1, int64_t x2, int64_t y1, int64_t y2) noexcept {
    return {x1 < x2 ? x1 : x2, x1 < x2 ? x2 : x1, y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1};
  }
  bool Leer() const noexcept { return Links > Rechts || Oben > Unten; }
  /// Whether cell (x, y) lies in the box.
  bool Enthaelt(int64_t x, int64_t y) const noexcept {
    return Links <= x && x <= Rechts && Oben <= y && y <= Unten;
  }
};

/// Implemented by every built-in shape beside Geo: the box its Zeichnen may
/// set at its present fields. Every cell Zeichnen sets lies in it; the box
/// may be larger (a circle reports its bounding square), but the closer it
/// is, the less a rebuild restores and repaints. One box is all the surface
/// can use: it restores per column a range of rows, so a rectangle's outline
/// costs it exactly what its bounding box does. The numbers lie within
/// +-kReichweite, as drawing clamps them.
///
/// Bedeckt sets `kasten` (handed over empty; left empty for a shape that
/// draws nothing) and answers true. False means "anywhere": the surface then rebuilds the whole
/// picture, as it does for a shape without this interface (a program's own
/// Geo). A built-in shape answers only for its own type, since a type
/// derived from it may draw elsewhere (see EigenerTyp); such a type reports
/// its own area by overriding Bedeckt.
class Ausdehnung {
 public:
  virtual ~Ausdehnung() = default;
  virtual bool Bedeckt(Kasten& kasten) const = 0;
};

/// Whether `form` is exactly a T, not a type derived from it.
template <typename T>
bool EigenerTyp(const T& form) noexcept {
  return typeid(form) == typeid(T);
}

}  // namespace pixeltafel
