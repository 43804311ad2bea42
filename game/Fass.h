// A barrel: a circle with two spokes that alternate between a cross and a
// plus as it rolls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pixeltafel {
class Pixeltafel;
}

namespace fasshupf {

class Man;
class TMP;

/// A barrel. Its box is 13 x 13 cells with the top-left corner at (posx,
/// posy). Its shapes are registered with its own `tmp` as "L0"+id (circle),
/// "L1"+id and "L2"+id (spokes). User task only: made, moved and drawn there.
class Fass {
 public:
  Fass(pixeltafel::Pixeltafel& pt, int64_t posx, int64_t posy, int64_t id);

  /// Moves the circle to (posx, posy) and replaces the spokes by the next
  /// ones: the cross when state is 0, the short plus when it is 1.
  void Zeichnen();
  /// One step of the roll: a barrel at x < 1 first jumps to x 500, then it
  /// moves 2 to the left.
  void Bewegen();
  /// posx += dx, posy += dy, then Zeichnen().
  void Verschieben(int64_t dx, int64_t dy);
  int64_t GetX() const { return posx; }
  int64_t GetY() const { return posy; }
  /// Whether the x of figure and barrel differ by at most 12 (y is not
  /// compared).
  bool Kollidiert(const Man& m) const;

  pixeltafel::Pixeltafel& pt;
  int64_t posx;
  int64_t posy;
  /// Which spokes the next Zeichnen draws: 0 the cross, 1 the short plus.
  int state = 0;
  const int64_t id;
  const std::shared_ptr<TMP> tmp;
  /// "L0", "L1", "L2", each followed by the id.
  std::vector<std::string> objekte;
  /// Number of Zeichnen calls (counted only).
  int64_t aufrufe = 0;
};

/// A barrel with the next id, its circle at (posx, posy) with radius 6 and the
/// long plus whose arms reach the circle. User task only.
std::shared_ptr<Fass> NewFass(int64_t posx, int64_t posy, pixeltafel::Pixeltafel& pt);

}  // namespace fasshupf
