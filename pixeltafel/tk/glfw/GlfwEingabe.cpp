// Input translation: GLFW's codes to the toolkit's, as pure tables (no
// window needed, so they are tested as tables).
#include <pixeltafel/tk/glfw/GlfwEingabe.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace pixeltafel::tk::glfw {

// The switch sees only the key code, with no modifiers, layout or lock state, so the same key
// gives the same Taste on press, repeat and release. TasteCb relies on the result in one place:
// only Taste::Zeichen makes it ask the Anbindung for the layout's character.
Taste TasteVon(int glfwTaste) {
  switch (glfwTaste) {
    case GLFW_KEY_ESCAPE:
      return Taste::Escape;
    case GLFW_KEY_ENTER:
      return Taste::Return;
    // Kept apart from the main Enter key, so code that treats both alike has to test for both
    // values.
    case GLFW_KEY_KP_ENTER:
      return Taste::KP_Enter;
    case GLFW_KEY_TAB:
      return Taste::Tab;
    case GLFW_KEY_BACKSPACE:
      return Taste::BackSpace;
    case GLFW_KEY_INSERT:
      return Taste::Insert;
    case GLFW_KEY_DELETE:
      return Taste::Delete;
    case GLFW_KEY_LEFT:
      return Taste::Left;
    case GLFW_KEY_RIGHT:
      return Taste::Right;
    case GLFW_KEY_UP:
      return Taste::Up;
    case GLFW_KEY_DOWN:
      return Taste::Down;
    case GLFW_KEY_PAGE_UP:
      return Taste::Prior;
    case GLFW_KEY_PAGE_DOWN:
      return Taste::Next;
    case GLFW_KEY_HOME:
      return Taste::Home;
    case GLFW_KEY_END:
      return Taste::End;
    case GLFW_KEY_SPACE:
      return Taste::Space;
    case GLFW_KEY_F1:
      return Taste::F1;
    case GLFW_KEY_F2:
      return Taste::F2;
    case GLFW_KEY_F3:
      return Taste::F3;
    case GLFW_KEY_F4:
      return Taste::F4;
    case GLFW_KEY_F5:
      return Taste::F5;
    case GLFW_KEY_F6:
      return Taste::F6;
    case GLFW_KEY_F7:
      return Taste::F7;
    case GLFW_KEY_F8:
      return Taste::F8;
    case GLFW_KEY_F9:
      return Taste::F9;
    case GLFW_KEY_F10:
      return Taste::F10;
    case GLFW_KEY_F11:
      return Taste::F11;
    case GLFW_KEY_F12:
      return Taste::F12;
    // Digits are named by key position, not by what they type: with a French layout the key
    // GLFW_KEY_1 types "&" unshifted, yet it still arrives as Ziffer1 and with an empty character
    // string.
    case GLFW_KEY_0:
      return Taste::Ziffer0;
    case GLFW_KEY_1:
      return Taste::Ziffer1;
    case GLFW_KEY_2:
      return Taste::Ziffer2;
    case GLFW_KEY_3:
      return Taste::Ziffer3;
    case GLFW_KEY_4:
      return Taste::Ziffer4;
    case GLFW_KEY_5:
      return Taste::Ziffer5;
    case GLFW_KEY_6:
      return Taste::Ziffer6;
    case GLFW_KEY_7:
      return Taste::Ziffer7;
    case GLFW_KEY_8:
      return Taste::Ziffer8;
    case GLFW_KEY_9:
      return Taste::Ziffer9;
    case GLFW_KEY_KP_0:
      return Taste::KP_0;
    case GLFW_KEY_KP_1:
      return Taste::KP_1;
    case GLFW_KEY_KP_2:
      return Taste::KP_2;
    case GLFW_KEY_KP_3:
      return Taste::KP_3;
    case GLFW_KEY_KP_4:
      return Taste::KP_4;
    case GLFW_KEY_KP_5:
      return Taste::KP_5;
    case GLFW_KEY_KP_6:
      return Taste::KP_6;
    case GLFW_KEY_KP_7:
      return Taste::KP_7;
    case GLFW_KEY_KP_8:
      return Taste::KP_8;
    case GLFW_KEY_KP_9:
      return Taste::KP_9;
    case GLFW_KEY_KP_DECIMAL:
      return Taste::KP_Decimal;
    case GLFW_KEY_KP_DIVIDE:
      return Taste::KP_Divide;
    case GLFW_KEY_KP_MULTIPLY:
      return Taste::KP_Multiply;
    case GLFW_KEY_KP_SUBTRACT:
      return Taste::KP_Subtract;
    case GLFW_KEY_KP_ADD:
      return Taste::KP_Add;
    case GLFW_KEY_KP_EQUAL:
      return Taste::KP_Equal;
    // Left and right stay distinct as keys, whereas ModifikatorenVon gives one bit for both sides.
    case GLFW_KEY_LEFT_SHIFT:
      return Taste::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT:
      return Taste::RightShift;
    case GLFW_KEY_LEFT_CONTROL:
      return Taste::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL:
      return Taste::RightControl;
    case GLFW_KEY_LEFT_ALT:
      return Taste::LeftAlt;
    case GLFW_KEY_RIGHT_ALT:
      return Taste::RightAlt;
    case GLFW_KEY_LEFT_SUPER:
      return Taste::LeftSuper;
    case GLFW_KEY_RIGHT_SUPER:
      return Taste::RightSuper;
    case GLFW_KEY_MENU:
      return Taste::Menu;
    case GLFW_KEY_PRINT_SCREEN:
      return Taste::PrintScreen;
    case GLFW_KEY_CAPS_LOCK:
      return Taste::CapsLock;
    // The keys whose character depends on the layout: letters, punctuation,
    // and the two extra keys of non-US keyboards.
    case GLFW_KEY_APOSTROPHE:
    case GLFW_KEY_COMMA:
    case GLFW_KEY_MINUS:
    case GLFW_KEY_PERIOD:
    case GLFW_KEY_SLASH:
    case GLFW_KEY_SEMICOLON:
    case GLFW_KEY_EQUAL:
    case GLFW_KEY_LEFT_BRACKET:
    case GLFW_KEY_BACKSLASH:
    case GLFW_KEY_RIGHT_BRACKET:
    case GLFW_KEY_GRAVE_ACCENT:
    case GLFW_KEY_WORLD_1:
    case GLFW_KEY_WORLD_2:
      // A key taken out of this group would reach the model without its character, since TasteCb
      // passes an empty string for every other Taste.
      return Taste::Zeichen;
    default:
      // GLFW numbers the letters without gaps, A = 65 to Z = 90, so a range test replaces 26
      // cases. Q (81) becomes Zeichen, and which letter it was is left to the layout lookup.
      if (glfwTaste >= GLFW_KEY_A && glfwTaste <= GLFW_KEY_Z) return Taste::Zeichen;
      // GLFW_KEY_UNKNOWN (-1) ends here too. TasteCb still hands such a key to the model, told
      // apart by its kennung rather than by this value.
      return Taste::Unbekannt;
  }
}

// Each bit is translated by itself, so combinations carry over and bits not tested vanish: Shift,
// Control and Caps Lock together (0x13) give kShift | kControl.
unsigned ModifikatorenVon(int glfwMods) {
  unsigned m = 0;
  if (glfwMods & GLFW_MOD_SHIFT) m |= kShift;
  if (glfwMods & GLFW_MOD_CONTROL) m |= kControl;
  if (glfwMods & GLFW_MOD_ALT) m |= kAlt;
  if (glfwMods & GLFW_MOD_SUPER) m |= kSuper;
  return m;
}

// On an empty result TasteCb returns before the model or the toolbar hears of the key.
std::optional<Tastenaktion> AktionVon(int glfwAktion) {
  switch (glfwAktion) {
    case GLFW_PRESS:
      return Tastenaktion::Druck;
    // Kept apart from Druck, though TasteCb treats both alike when it decides where the typed
    // characters go: only Los leaves that choice as it was.
    case GLFW_REPEAT:
      return Tastenaktion::Wiederholung;
    case GLFW_RELEASE:
      return Tastenaktion::Los;
    default:
      return std::nullopt;
  }
}

// On an empty result MausKnopf drops the event before it works out the pointer's area, but has by
// then already noted that input arrived.
std::optional<Maustaste> MaustasteVon(int glfwKnopf) {
  switch (glfwKnopf) {
    case GLFW_MOUSE_BUTTON_LEFT:
      return Maustaste::Primaer;
    case GLFW_MOUSE_BUTTON_RIGHT:
      return Maustaste::Sekundaer;
    case GLFW_MOUSE_BUTTON_MIDDLE:
      return Maustaste::Mitte;
    default:
      return std::nullopt;
  }
}

}  // namespace pixeltafel::tk::glfw
