// Everything that differs between operating systems, in one place.
#pragma once

#include <optional>
#include <string>

namespace pixeltafel::tk {

/// The scale factor ry as the system gives it to this program (see
/// Skalierung.h): on Windows GetSystemMetrics(SM_CYSCREEN) of User32.dll,
/// bound by name, divided by the real height of display 0 (its current display
/// mode, else its monitor rectangle). Both are read once when the library
/// starts, before the program's entry and so before any GLFW call: GLFW makes
/// the process DPI-aware, after which the two heights agree. Nothing where
/// the system scales no program, or when no display is found.
std::optional<float> SystemSkalierung();

/// Path of a readable TrueType font for the toolbar (DejaVu Sans where it is
/// installed; Segoe UI, Tahoma or Arial from the system font folder on
/// Windows), or empty when none is found; the display then uses its built-in
/// font.
std::string SchriftPfad();

/// The value of the environment variable `name` (ASCII) as UTF-8; empty when
/// it is not set.
std::string Umgebung(const char* name);

/// Offers the file just written at `pfad` to the user: in a web page, whose
/// files live in the page's memory, as a download of type `art` named as the
/// file; elsewhere the file is where the program put it, and nothing
/// happens.
void DateiAnbieten(const std::string& pfad, const char* art);

/// In a program built with the leak checker (-fsanitize=address or =leak on
/// Linux), checks for leaks now rather than at exit, and not again at exit;
/// elsewhere does nothing. The real display calls it before glfwTerminate:
/// GLFW and Mesa then unload the GL driver, whose allocations are reachable
/// only from the driver's own data, and the checker at exit would report each
/// of them as a leak in "<unknown module>", which no suppression can name.
void LecksJetztPruefen();

/// Names the calling thread `name` (at most 15 bytes are kept) where the
/// system shows thread names (Linux: ps, top, /proc, a debugger), so that a
/// look at a running program tells the library's threads apart; elsewhere
/// does nothing.
void FadenBenennen(const char* name);

#ifdef _WIN32
/// Calls "GetSystemMetrics" of "User32.dll" (bound when the library starts).
int GetSystemMetrics(int nIndex);
#endif

}  // namespace pixeltafel::tk
