// Key names: fixed by the key, letters and punctuation by the character the
// layout puts on the key, and no name (no event) for anything else.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pixeltafel/tk/Tasten.h>

namespace {

using pixeltafel::tk::Taste;
using pixeltafel::tk::TasteNamens;
using pixeltafel::tk::Tastenname;

struct Fall {
  Taste taste;
  std::string zeichen;
  std::optional<std::string> name;
};

std::string Zeigen(const Fall& f) {
  return "key " + std::to_string(static_cast<int>(f.taste)) + " char '" + f.zeichen + "'";
}

TEST(Tastenname, TabelleDerFestenNamen) {
  const Fall faelle[] = {
      {Taste::Escape, "", "Escape"},
      {Taste::Return, "", "Return"},
      {Taste::KP_Enter, "", "KP_Enter"},
      {Taste::Tab, "", "Tab"},
      {Taste::BackSpace, "", "BackSpace"},
      {Taste::Insert, "", "Insert"},
      {Taste::Delete, "", "Delete"},
      {Taste::Left, "", "Left"},
      {Taste::Right, "", "Right"},
      {Taste::Up, "", "Up"},
      {Taste::Down, "", "Down"},
      {Taste::Prior, "", "Prior"},
      {Taste::Next, "", "Next"},
      {Taste::Home, "", "Home"},
      {Taste::End, "", "End"},
      {Taste::Space, "", "Space"},
      {Taste::F1, "", "F1"},
      {Taste::F9, "", "F9"},
      {Taste::F10, "", "F10"},
      {Taste::F12, "", "F12"},
      {Taste::Ziffer0, "", "0"},
      {Taste::Ziffer7, "", "7"},
      {Taste::Ziffer9, "", "9"},
      {Taste::KP_0, "", "0"},
      {Taste::KP_5, "", "5"},
      {Taste::KP_9, "", "9"},
      {Taste::KP_Decimal, "", "."},
      {Taste::KP_Divide, "", "/"},
      {Taste::KP_Multiply, "", "*"},
      {Taste::KP_Subtract, "", "-"},
      {Taste::KP_Add, "", "+"},
      {Taste::KP_Equal, "", "="},
      {Taste::LeftShift, "", "LeftShift"},
      {Taste::RightShift, "", "RightShift"},
      {Taste::LeftControl, "", "LeftControl"},
      {Taste::RightControl, "", "RightControl"},
      {Taste::LeftAlt, "", "LeftAlt"},
      {Taste::RightAlt, "", "RightAlt"},
      {Taste::LeftSuper, "", "LeftSuper"},
      {Taste::RightSuper, "", "RightSuper"},
      {Taste::Menu, "", "Menu"},
      {Taste::PrintScreen, "", "PrintScreen"},
      {Taste::CapsLock, "", "CapsLock"},
      {Taste::Unbekannt, "", std::nullopt},
      // Fixed keys ignore whatever character a backend passes along.
      {Taste::Ziffer1, "&", "1"},
      {Taste::Space, " ", "Space"},
      {Taste::Unbekannt, "a", std::nullopt},
  };
  for (const auto& f : faelle) EXPECT_EQ(Tastenname(f.taste, f.zeichen), f.name) << Zeigen(f);
}

TEST(Tastenname, ZeichenDerBelegung) {
  const Fall faelle[] = {
      {Taste::Zeichen, "a", "A"},
      {Taste::Zeichen, "z", "Z"},
      {Taste::Zeichen, "A", "A"},
      {Taste::Zeichen, "Q", "Q"},
      {Taste::Zeichen, "y", "Y"},  // the key a German layout calls y
      {Taste::Zeichen, "'", "'"},
      {Taste::Zeichen, ",", ","},
      {Taste::Zeichen, "-", "-"},
      {Taste::Zeichen, ".", "."},
      {Taste::Zeichen, "/", "/"},
      {Taste::Zeichen, "*", "*"},
      {Taste::Zeichen, "`", "`"},
      {Taste::Zeichen, ";", ";"},
      {Taste::Zeichen, "+", "+"},
      {Taste::Zeichen, "=", "="},
      {Taste::Zeichen, "[", "["},
      {Taste::Zeichen, "\\", "\\"},
      {Taste::Zeichen, "]", "]"},
      // No name: umlauts and other non-ASCII characters, unnamed ASCII
      // punctuation, digits and blanks as layout characters, empty or
      // longer texts.
      {Taste::Zeichen, "\xc3\xa4", std::nullopt},  // ä
      {Taste::Zeichen, "\xc3\x9f", std::nullopt},  // ß
      {Taste::Zeichen, "#", std::nullopt},
      {Taste::Zeichen, "<", std::nullopt},
      {Taste::Zeichen, "^", std::nullopt},
      {Taste::Zeichen, "1", std::nullopt},
      {Taste::Zeichen, " ", std::nullopt},
      {Taste::Zeichen, "", std::nullopt},
      {Taste::Zeichen, "ab", std::nullopt},
      {Taste::Zeichen, std::string(1, '\0'), std::nullopt},
      {Taste::Zeichen, "\x7f", std::nullopt},
  };
  for (const auto& f : faelle) EXPECT_EQ(Tastenname(f.taste, f.zeichen), f.name) << Zeigen(f);
}

TEST(Tastenname, WerteAusserhalbDerAufzaehlungHabenKeinenNamen) {
  EXPECT_EQ(Tastenname(static_cast<Taste>(200), "a"), std::nullopt);
  EXPECT_EQ(Tastenname(static_cast<Taste>(static_cast<int>(Taste::Zeichen) + 1)), std::nullopt);
}

// A session file writes each key by its own word: every key has one, no two
// share it (the keypad's digits do share their listener names), and it
// reads back as the same key.
TEST(Kennwort, JedeTasteHatIhrEigenesWort) {
  using pixeltafel::tk::Kennwort;
  using pixeltafel::tk::TasteMitKennwort;
  std::set<std::string_view> gesehen;
  for (int i = 0; i <= static_cast<int>(Taste::Zeichen); ++i) {
    const auto taste = static_cast<Taste>(i);
    const std::string_view wort = Kennwort(taste);
    EXPECT_FALSE(wort.empty()) << "key " << i;
    EXPECT_TRUE(gesehen.insert(wort).second) << "key " << i << ": \"" << wort << "\" twice";
    EXPECT_EQ(TasteMitKennwort(wort), taste) << wort;
  }
  EXPECT_EQ(Kennwort(Taste::KP_7), "KP_7");
  EXPECT_EQ(Kennwort(Taste::Ziffer7), "Ziffer7");
  EXPECT_EQ(Kennwort(static_cast<Taste>(200)), "Unbekannt");
  EXPECT_EQ(TasteMitKennwort("7"), Taste::Unbekannt);
  EXPECT_EQ(TasteMitKennwort(""), Taste::Unbekannt);
}

// A page's on-screen keys are named as the listeners hear them: every name a
// key has leads back to a key that the listeners hear by that same name.
TEST(TasteNamens, JederNameFuehrtZuEinerTasteDesselbenNamens) {
  std::vector<std::string> namen;
  for (int i = 0; i <= static_cast<int>(Taste::Zeichen); ++i) {
    if (auto n = Tastenname(static_cast<Taste>(i))) namen.push_back(*n);
  }
  for (char c = 'A'; c <= 'Z'; ++c) namen.emplace_back(1, c);
  for (const char c : std::string("',-./*`;+=[\\]")) namen.emplace_back(1, c);
  for (const auto& name : namen) {
    const auto taste = TasteNamens(name);
    ASSERT_TRUE(taste) << name;
    EXPECT_EQ(Tastenname(taste->first, taste->second), name) << name;
  }
}

TEST(TasteNamens, WelcheTaste) {
  struct NamensFall {
    std::string name;
    std::optional<std::pair<Taste, std::string>> taste;
  };
  const NamensFall faelle[] = {
      {"Left", std::pair(Taste::Left, "")},
      {"Space", std::pair(Taste::Space, "")},
      {"F12", std::pair(Taste::F12, "")},
      {"W", std::pair(Taste::Zeichen, "W")},
      {"5", std::pair(Taste::Ziffer5, "")},  // the main block's, not the keypad's
      {".", std::pair(Taste::Zeichen, ".")},
      {"+", std::pair(Taste::Zeichen, "+")},
      // No key: a lower-case letter (listeners hear "W"), a name no key
      // has, the keypad's own names, the empty name, a character that
      // names no key.
      {"w", std::nullopt},
      {"ArrowLeft", std::nullopt},
      {"left", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"\xc3\xa4", std::nullopt},
      {std::string(1, '\0'), std::nullopt},
  };
  for (const auto& f : faelle) EXPECT_EQ(TasteNamens(f.name), f.taste) << f.name;
}

}  // namespace
