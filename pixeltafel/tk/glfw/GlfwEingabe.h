// Translation of GLFW's input codes into the toolkit's, one pure function per
// kind, so the tables can be tested without a window.
#pragma once

#include <optional>

#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Tasten.h>

namespace pixeltafel::tk::glfw {

/// The toolkit key for a GLFW key code (GLFW_KEY_...). Letters and punctuation
/// are Taste::Zeichen: their name comes from the character the current layout
/// puts on them (glfwGetKeyName). Keys the toolkit has no use for give
/// Taste::Unbekannt.
Taste TasteVon(int glfwTaste);

/// The toolkit's modifier bits for GLFW's (GLFW_MOD_SHIFT, ...); Caps Lock and
/// Num Lock are dropped.
unsigned ModifikatorenVon(int glfwMods);

/// GLFW_PRESS, GLFW_REPEAT, GLFW_RELEASE; anything else gives nothing.
std::optional<Tastenaktion> AktionVon(int glfwAktion);

/// Left, right and middle button; the extra buttons of a mouse give nothing.
std::optional<Maustaste> MaustasteVon(int glfwKnopf);

}  // namespace pixeltafel::tk::glfw
