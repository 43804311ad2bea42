// Keys and their names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pixeltafel::tk {

/// A physical key, as a backend reports it. Keys whose name depends on the
/// keyboard layout (letters and punctuation) are `Zeichen`: their name comes
/// from the character the current layout puts on them.
enum class Taste : uint8_t {
  Unbekannt,
  Escape,
  Return,
  KP_Enter,
  Tab,
  BackSpace,
  Insert,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Prior,
  Next,
  Home,
  End,
  Space,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Ziffer0,
  Ziffer1,
  Ziffer2,
  Ziffer3,
  Ziffer4,
  Ziffer5,
  Ziffer6,
  Ziffer7,
  Ziffer8,
  Ziffer9,
  KP_0,
  KP_1,
  KP_2,
  KP_3,
  KP_4,
  KP_5,
  KP_6,
  KP_7,
  KP_8,
  KP_9,
  KP_Decimal,
  KP_Divide,
  KP_Multiply,
  KP_Subtract,
  KP_Add,
  KP_Equal,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  LeftSuper,
  RightSuper,
  Menu,
  PrintScreen,
  CapsLock,
  Zeichen,
};

/// Modifier bits held with a key.
enum Modifikator : unsigned {
  kShift = 1u << 0,
  kControl = 1u << 1,
  kAlt = 1u << 2,
  kSuper = 1u << 3,
};

enum class Tastenaktion : uint8_t { Druck, Wiederholung, Los };

/// The name listeners receive for a key, or none when the key has no name (it
/// then delivers nothing at all). `zeichen` is the UTF-8 character the
/// current layout puts on the key; it is read only for Taste::Zeichen: a
/// letter a-z/A-Z gives the upper-case letter, one of ' , - . / * ` ; + = [ \ ]
/// gives itself, anything else no name. Digits are named by the key
/// ("0".."9" on both blocks), keypad operators by their character.
std::optional<std::string> Tastenname(Taste taste, std::string_view zeichen = {});

/// The key's own word, the enumerator's name ("Up", "KP_0", "Zeichen"): one
/// for each key, unlike the listeners' names, which the keypad shares with
/// the main block. A value outside the enum gives "Unbekannt".
std::string_view Kennwort(Taste taste);
/// The key a word of Kennwort names; Taste::Unbekannt for any other word.
Taste TasteMitKennwort(std::string_view wort);
/// A key that listeners hear as `name`, with the layout character to report
/// it by: the inverse of Tastenname, for input that names its keys (a web
/// page's on-screen keys). A letter comes back as a Zeichen key with its
/// upper-case letter, a digit as the main block's key, "." and the other
/// punctuation as a Zeichen key. No key for a name no key has.
std::optional<std::pair<Taste, std::string>> TasteNamens(std::string_view name);

}  // namespace pixeltafel::tk
