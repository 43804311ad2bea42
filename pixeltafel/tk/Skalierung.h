// The toolkit's scale: how many device pixels one toolkit unit covers.
//
// The board sets a process-wide factor once at start: ry, the screen height
// the system reports to the program divided by the real height of display 0,
// written as "%f" text. When the display opens its window it multiplies that
// factor by the content scale the system reports for the window and rounds
// the product to one decimal: that is the window's scale.
//
// Where the system scales programs that do not declare themselves DPI-aware
// by a factor s (Windows), the program is told a screen height of real / s,
// so ry = 1/s. The display, once its toolkit has made the process DPI-aware,
// is told the content scale s, and the product is 1: one toolkit unit is one
// device pixel, and at zoom 1 one board cell is one screen pixel. Systems that
// scale no program (X11, macOS) have no ry to read; there the display takes
// the inverse of the primary monitor's content scale, which is the same ratio.
#pragma once

#include <optional>
#include <string>

namespace pixeltafel::tk {

/// ry = screenY / realY, both as 32-bit float and divided in 32-bit float.
/// Without a finite positive ratio (no display found: realY 0; or no answer
/// from the system: screenY 0) there is nothing: the factor stays unset and
/// the display falls back to the rule of systems that scale no program.
std::optional<float> SkalierungAusHoehen(float screenY, float realY);

/// The factor written as the board writes it ("%f": six decimals, always a
/// decimal point, e.g. "1.000000", "0.666667").
std::string SkalierungsText(float faktor);

/// Sets the process-wide factor from its text. Text that is not a positive
/// finite number unsets it.
void SetzeGlobaleSkalierung(const std::string& text);

/// The process-wide factor, or nothing while it is unset.
std::optional<float> GlobaleSkalierung();

/// The window's scale: `global` times the window's content scale, rounded to
/// one decimal. A product that is not finite or rounds below 0.1 gives 1.
float Fensterskala(float global, float inhaltsskala);

}  // namespace pixeltafel::tk
