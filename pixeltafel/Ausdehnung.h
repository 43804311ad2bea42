// Where a shape draws: the cells its Zeichnen may set, reported by the shape
// itself so that the surface can restore and repaint just those.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include <pixeltafel/Geo.h>

namespace pixeltafel {

/// Columns Links..Rechts and rows Oben..Unten, ends included.
struct Kasten {
  int64_t Links = 0;
  int64_t Rechts = -1;
  int64_t Oben = 0;
  int64_t Unten = -1;
};

/// Up to four boxes (a rectangle's outline takes four); an empty area has
/// none. The boxes may reach beyond the board.
struct Flaeche {
  std::array<Kasten, 4> Kaesten{};
  size_t Anzahl = 0;

  /// Adds the box between the cells (x1, y1) and (x2, y2), ends in either
  /// order. A fifth box is ignored: no shape needs one.
  void Dazu(int64_t x1, int64_t x2, int64_t y1, int64_t y2) noexcept {
    if (Anzahl == Kaesten.size()) return;
    Kaesten[Anzahl++] = {x1 < x2 ? x1 : x2, x1 < x2 ? x2 : x1, y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1};
  }
  /// Whether cell (x, y) lies in one of the boxes.
  bool Enthaelt(int64_t x, int64_t y) const noexcept {
    for (size_t i = 0; i < Anzahl; ++i) {
      const Kasten& k = Kaesten[i];
      if (k.Links <= x && x <= k.Rechts && k.Oben <= y && y <= k.Unten) return true;
    }
    return false;
  }
};

/// A shape that knows where it draws: every built-in shape is one. The area
/// its Zeichnen may set at its present fields. Every cell Zeichnen sets lies in it; the
/// area may be larger (a circle reports its bounding square), but the closer
/// it is, the less a rebuild restores and repaints. The numbers lie within
/// +-kReichweite, as drawing clamps them.
///
/// Bedeckt adds the area's boxes to `flaeche` (handed over empty) and
/// answers true. False means "anywhere": the surface then rebuilds the whole
/// picture, as it does for a shape without this interface (a program's own
/// Geo). A built-in shape answers only for its own type, since a type
/// derived from it may draw elsewhere (see EigenerTyp); such a type reports
/// its own area by overriding Bedeckt. (The caller's Flaeche is filled in
/// place: the surface asks every shape at every rebuild.)
///
/// It extends Geo rather than standing beside it: Geo's slots stay as they
/// are, and a shape keeps a single vtable pointer. A second one would move
/// every shape into the next allocation size, which made drawing the game's
/// wall of 1,200 rectangles 1.7 times as slow.
class Ausdehnung : public Geo {
 public:
  virtual bool Bedeckt(Flaeche& flaeche) const = 0;
};

/// Whether `form` is exactly a T, not a type derived from it.
template <typename T>
bool EigenerTyp(const T& form) noexcept {
  return typeid(form) == typeid(T);
}

}  // namespace pixeltafel
