// Which part of the window a pointer is over: one rule for every display.
// The real window lays its toolbar out (ImGui) and hands in where the zoom
// entry landed; the headless display, which lays out nothing, uses the
// standard layout.
#pragma once

#include <array>

#include <pixeltafel/tk/Fenster.h>

namespace pixeltafel::tk {

/// Where the window's content puts the board area and the zoom entry, in
/// toolkit units from the content's top-left corner.
struct Aufteilung {
  /// The board area: from the top-left corner, the content's full width and
  /// its height above the toolbar row (FlaecheHoeheBei).
  int flaecheBreite = kInhaltBreite;
  int flaecheHoehe = kFlaecheHoehe;
  /// The zoom entry: left, top, right, bottom; its right and bottom edges
  /// lie outside it. Nowhere (all -1) until the toolbar has been laid out.
  std::array<float, 4> feld{-1, -1, -1, -1};

  /// The part under a pointer at (x, y): the entry where it lies; else the
  /// board area; else the toolbar (its labels and gaps, the gap above it,
  /// and anything beyond the content). A position that is no number lies on
  /// the toolbar.
  constexpr Bereich BereichBei(float x, float y) const {
    if (x >= feld[0] && x < feld[2] && y >= feld[1] && y < feld[3]) return Bereich::Eingabe;
    if (x >= 0 && y >= 0 && x < static_cast<float>(flaecheBreite) && y < static_cast<float>(flaecheHoehe)) {
      return Bereich::Flaeche;
    }
    return Bereich::Leiste;
  }
};

/// The real window's layout at the content's standard size, 408 x 549 (the
/// entry, 64 wide, at the right end of the toolbar row): for a display that
/// lays out nothing.
inline constexpr Aufteilung kStandardAufteilung{kInhaltBreite, kFlaecheHoehe, {340, 516, 404, 545}};

}  // namespace pixeltafel::tk
