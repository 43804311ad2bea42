#include <pixeltafel/tk/Tasten.h>

#include <array>
#include <string_view>

namespace pixeltafel::tk {

namespace {

// Names of the keys whose name does not depend on the keyboard layout, in the
// order of the enum. Letters and punctuation (Taste::Zeichen) are named from
// the layout's character instead; Unbekannt has no name.
// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Taste::Zeichen) + 1> kNamen = {
    "",  // Unbekannt
    "Escape", "Return", "KP_Enter", "Tab", "BackSpace", "Insert", "Delete",
    "Left", "Right", "Up", "Down", "Prior", "Next", "Home", "End", "Space",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    // Digits are named by the key, on the main block and the keypad alike.
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    // Keypad operators: the character printed on the key.
    ".", "/", "*", "-", "+", "=",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "LeftSuper", "RightSuper",
    "Menu", "PrintScreen", "CapsLock",
    "",  // Zeichen
};
// clang-format on
static_assert(kNamen[static_cast<size_t>(Taste::KP_0)] == "0", "keypad digits follow the main digits");
static_assert(kNamen[static_cast<size_t>(Taste::KP_Equal)] == "=", "keypad operators in enum order");
static_assert(kNamen[static_cast<size_t>(Taste::CapsLock)] == "CapsLock", "table matches the enum");

// Each key's own word, in the order of the enum: how a session file writes
// the key, whatever its name for listeners (the keypad's "0" is "KP_0").
// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Taste::Zeichen) + 1> kKennwoerter = {
    "Unbekannt",
    "Escape", "Return", "KP_Enter", "Tab", "BackSpace", "Insert", "Delete",
    "Left", "Right", "Up", "Down", "Prior", "Next", "Home", "End", "Space",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Ziffer0", "Ziffer1", "Ziffer2", "Ziffer3", "Ziffer4",
    "Ziffer5", "Ziffer6", "Ziffer7", "Ziffer8", "Ziffer9",
    "KP_0", "KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "KP_6", "KP_7", "KP_8", "KP_9",
    "KP_Decimal", "KP_Divide", "KP_Multiply", "KP_Subtract", "KP_Add", "KP_Equal",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "LeftSuper", "RightSuper",
    "Menu", "PrintScreen", "CapsLock",
    "Zeichen",
};
// clang-format on
static_assert(kKennwoerter[static_cast<size_t>(Taste::KP_0)] == "KP_0",
              "keypad digits follow the main digits");
static_assert(kKennwoerter[static_cast<size_t>(Taste::CapsLock)] == "CapsLock", "table matches the enum");

// Punctuation that names itself when the layout puts it on a key.
constexpr std::string_view kSatzzeichen = "',-./*`;+=[\\]";

}  // namespace

std::optional<std::string> Tastenname(Taste taste, std::string_view zeichen) {
  const auto i = static_cast<size_t>(taste);
  if (i >= kNamen.size()) return std::nullopt;  // a value outside the enum
  if (taste != Taste::Zeichen) {
    if (kNamen[i].empty()) return std::nullopt;
    return std::string(kNamen[i]);
  }
  // A layout character: exactly one ASCII byte. Anything longer (an umlaut
  // is two UTF-8 bytes) or outside the named set has no name.
  if (zeichen.size() != 1) return std::nullopt;
  const char c = zeichen[0];
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
  if (c >= 'A' && c <= 'Z') return std::string(1, c);
  if (kSatzzeichen.find(c) != std::string_view::npos) return std::string(1, c);
  return std::nullopt;
}

std::string_view Kennwort(Taste taste) {
  const auto i = static_cast<size_t>(taste);
  return i < kKennwoerter.size() ? kKennwoerter[i] : kKennwoerter[0];
}

Taste TasteMitKennwort(std::string_view wort) {
  for (size_t i = 0; i < kKennwoerter.size(); ++i) {
    if (kKennwoerter[i] == wort) return static_cast<Taste>(i);
  }
  return Taste::Unbekannt;
}

std::optional<std::pair<Taste, std::string>> TasteNamens(std::string_view name) {
  // Layout characters first: "." and "-" are keys of the main block too,
  // not only the keypad's.
  if (const auto zeichen = Tastenname(Taste::Zeichen, name); zeichen && *zeichen == name) {
    return std::pair(Taste::Zeichen, *zeichen);
  }
  if (name.empty()) return std::nullopt;
  // The first key of that name: a digit is the main block's.
  for (size_t i = 0; i < kNamen.size(); ++i) {
    if (kNamen[i] == name) return std::pair(static_cast<Taste>(i), std::string());
  }
  return std::nullopt;
}

}  // namespace pixeltafel::tk
