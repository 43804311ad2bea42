// Rectangle outline.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <pixeltafel/Punkt.h>

namespace pixeltafel {

/// A rectangle outline over columns X..X+Breite and rows Y..Y+Hoehe, ends
/// included. The hit test covers the filled rectangle. With a negative
/// Breite only the vertical edges are drawn (and nothing is hit), with a
/// negative Hoehe only the horizontal ones.
class Rechteck : public Punkt {
 public:
  int64_t Breite = 0;
  int64_t Hoehe = 0;

  Rechteck(int64_t x, int64_t y, int64_t breite, int64_t hoehe) : Punkt(x, y), Breite(breite), Hoehe(hoehe) {}

  bool IstEnthalten(int64_t x, int64_t y) const override;
  void Zeichnen(Matrix& punkte) const override;
  /// The edges that are drawn, one box each.
  bool Bedeckt(Flaeche& flaeche) const override;
  /// "Rechteck: X Y Breite Hoehe".
  std::string String() const;
};

std::shared_ptr<Rechteck> NewRechteck(int64_t x, int64_t y, int64_t b, int64_t h);

}  // namespace pixeltafel
