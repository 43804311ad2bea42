// Everything that differs between operating systems, in one place.
#pragma once

#include <string>

namespace pixeltafel::tk {

/// The toolkit's global scale factor as the board sets it at start: the
/// screen height the system reports to programs divided by the real height of
/// display 0, in 32-bit float. On Windows these are GetSystemMetrics
/// (SM_CYSCREEN) of User32.dll, bound lazily, and the bounds of display 0;
/// elsewhere the inverse of the primary monitor's content scale, which gives
/// the same ratio. 1 when no display is found.
float Skalierungsfaktor();

/// The factor written as the board writes it ("%f", e.g. "1.000000").
std::string SkalierungsText(float faktor);

/// Path of a readable TrueType font for the toolbar (DejaVu Sans where it is
/// installed, Segoe UI on Windows), or empty when none is found; the display
/// then uses its built-in font.
std::string SchriftPfad();

#ifdef _WIN32
/// Calls "GetSystemMetrics" of "User32.dll" (bound on first use).
int GetSystemMetrics(int nIndex);
#endif

}  // namespace pixeltafel::tk
