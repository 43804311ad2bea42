// Which part of the window lies under a pointer at the content's standard
// size (408 x 549 units): one table that every display is tested against, the
// headless one (tests/kopflos_test.cpp) and the real window
// (tests/gui/glfw_fenster_test.cpp). The entry's cases pin its place, at the
// right end of the toolbar row, to half a unit.
#pragma once

#include <limits>
#include <vector>

#include <pixeltafel/tk/Fenster.h>

namespace hilfen {

struct Bereichsfall {
  float x, y;
  pixeltafel::tk::Bereich bereich;
  const char* wo;
};

inline std::vector<Bereichsfall> Bereichsfaelle() {
  using pixeltafel::tk::Bereich;
  constexpr auto F = Bereich::Flaeche;
  constexpr auto E = Bereich::Eingabe;
  constexpr auto L = Bereich::Leiste;
  return {
      {0, 0, F, "the board area's top-left corner"},
      {407.5f, 507.5f, F, "the board area's bottom-right unit"},
      {200, 250, F, "the board area's middle"},
      {408, 100, L, "right of the content"},
      {-0.5f, 100, L, "left of the content"},
      {100, -0.5f, L, "above the content"},
      {100, 508, L, "the gap above the toolbar row"},
      {100, 511.5f, L, "the gap's last row"},
      {20, 530, L, "the clock label"},
      {100, 530, L, "between the clock and the status label"},
      {372, 530, E, "the zoom entry's middle"},
      {340.5f, 516.5f, E, "the entry's top-left corner"},
      {403.5f, 530, E, "the entry's right end"},
      {339.5f, 530, L, "left of the entry"},
      {404.5f, 530, L, "right of the entry"},
      {372, 515.5f, L, "above the entry"},
      {200, 548.5f, L, "the content's last row, below the status label"},
      {std::numeric_limits<float>::quiet_NaN(), 100, L, "a position that is no number"},
  };
}

}  // namespace hilfen
