// The texts of the toolbar's labels (tk/Statustext.h): the status text's
// cut, which never splits a UTF-8 character, and the clock's four digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <pixeltafel/tk/Statustext.h>

namespace {

using pixeltafel::tk::ZeichengenauKuerzen;

// The status text keeps at most 23 bytes. A character the cut would split is
// dropped whole (the label would show "ä" as "?"); bytes that are no whole
// character in the text itself are kept as they came.
TEST(Statustext, WirdBeiDreiundzwanzigBytesZeichengenauAbgeschnitten) {
  const std::string a20(20, 'a');
  const struct {
    std::string text;
    std::string gezeigt;
  } faelle[] = {
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvw"},
      {"abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuvw"},
      {"", ""},
      {"Fasshupf", "Fasshupf"},
      // Two bytes (\u00e4): whole at the end, or cut after its first byte.
      {a20 + "b\xc3\xa4", a20 + "b\xc3\xa4"},
      {a20 + "bc\xc3\xa4", a20 + "bc"},
      {a20 + "b\xc3\xa4z", a20 + "b\xc3\xa4"},
      // Three bytes (\u20ac) cut after its first or second byte, or whole.
      {a20 + "bc\xe2\x82\xac", a20 + "bc"},
      {a20 + "b\xe2\x82\xac", a20 + "b"},
      {a20 + "\xe2\x82\xacz", a20 + "\xe2\x82\xac"},
      // Four bytes (U+1F600) cut after its first, second and third byte.
      {a20 + "bc\xf0\x9f\x98\x80", a20 + "bc"},
      {a20 + "b\xf0\x9f\x98\x80", a20 + "b"},
      {a20 + "\xf0\x9f\x98\x80", a20},
      {"aaaaaaaaaaaaaaaaaaa\xf0\x9f\x98\x80z", "aaaaaaaaaaaaaaaaaaa\xf0\x9f\x98\x80"},
      // Only umlauts: 11 whole ones fit in 22 bytes.
      {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc",
       "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6"},
      // Not UTF-8 where the cut falls: the text was already broken there, so
      // the 23 bytes stay as they are.
      {a20 + "bc\xc3z", a20 + "bc\xc3"},                 // a lead byte without its follower
      {a20 + "b\xe2\x82z", a20 + "b\xe2\x82"},           // a three-byte sequence one short
      {a20 + "bc\x80\x80", a20 + "bc\x80"},              // followers without a lead byte
      {a20 + "\x80\x80\x80\x80", a20 + "\x80\x80\x80"},  // more followers than any character has
      {a20 + "bc\xff\xa4", a20 + "bc\xff"},              // no lead byte at all
      {a20 + "bc\xf8\x88\x80\x80\x80", a20 + "bc\xf8"},  // a five-byte form, which UTF-8 has not
      {a20 + "b\xc3\xa4", a20 + "b\xc3\xa4"},            // 23 bytes: nothing is cut
      {a20 + "bc\xc3", a20 + "bc\xc3"},                  // 23 bytes ending broken: not cut either
      // Broken forms that look like a character across the cut: kept.
      {a20 + "b\xe0\x80\xaf", a20 + "b\xe0\x80"},  // an overlong '/'
      {a20 + "b\xed\xa0\x80", a20 + "b\xed\xa0"},  // a surrogate
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(ZeichengenauKuerzen(f.text), f.gezeigt) << "for " << testing::PrintToString(f.text);
  }
}

TEST(Statustext, AndereGrenzen) {
  EXPECT_EQ(ZeichengenauKuerzen("\xc3\xa4", 1), "");
  EXPECT_EQ(ZeichengenauKuerzen("\xf0\x9f\x98\x80", 2), "");
  EXPECT_EQ(ZeichengenauKuerzen("abc", 0), "");
}

TEST(Uhrtext, VierStellenDerSekunden) {
  const struct {
    int64_t sekunden;
    const char* text;
  } faelle[] = {{0, "0000"}, {7, "0007"}, {123, "0123"}, {9999, "9999"}, {12345, "2345"}};
  for (const auto& f : faelle) EXPECT_EQ(pixeltafel::tk::Uhrtext(f.sekunden), f.text) << f.sekunden;
}

}  // namespace
