// The program's icon, which the display gives its window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pixeltafel::tk {

/// An icon: breite x hoehe RGBA pixels, 8 bits each, row after row, top row
/// first.
struct Symbol {
  int breite = 0;
  int hoehe = 0;
  std::vector<uint8_t> rgba;
};

/// Sets the program's icon for the windows opened after it (call it before
/// NewPixeltafel). A symbol whose pixel count does not match its size is
/// ignored. Without one a window shows the system's default icon (on
/// Windows the executable's icon resource).
void SetzeProgrammsymbol(Symbol symbol);

/// The program's icon, if it set one.
std::optional<Symbol> Programmsymbol();

}  // namespace pixeltafel::tk
