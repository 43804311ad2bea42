// What the zoom entry's text means, and how the zoom is written back into it.
// Internal to the library (the board's zoom handler).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pixeltafel::tk {

/// The smallest zoom, and the bound the zoom stays below.
inline constexpr double kZoomMin = 0.1;
inline constexpr double kZoomMax = 30;
/// The step of "plus" and "minus" (the wheel), taken in 32-bit float.
inline constexpr float kZoomSchritt = 0.1f;

/// The zoom the entry's text `text` asks for while `jetzt` is in force:
/// "plus" and "minus" one step from `jetzt`, or a decimal number as a whole
/// (optional sign, digits with an optional point and fraction, at least one
/// digit on either side of the point, optional exponent). Nothing for any
/// other text (blanks, "inf", "NaN", hex, a comma) and for a value outside
/// kZoomMin up to below kZoomMax.
std::optional<float> ZoomAusText(std::string_view text, float jetzt);

/// `zoom` with one decimal, as "%.1f" writes it in the C locale: the exact
/// value of the float rounded half to even (1.25f gives "1.2"), independent
/// of the process's locale.
std::string ZoomText(float zoom);

}  // namespace pixeltafel::tk
