// The one UTF-8 rule (Utf8.h): how long the character at a byte is, and that
// every byte sequence UTF-8 does not allow starts none.
#include <gtest/gtest.h>

#include <string>

#include <pixeltafel/Utf8.h>

namespace {

using pixeltafel::Utf8Laenge;

TEST(Utf8, LaengeDesZeichensAmAnfang) {
  const struct {
    std::string bytes;
    size_t laenge;
    const char* was;
  } faelle[] = {
      {"a", 1, "ASCII"},
      {std::string(1, '\0'), 1, "NUL is a character"},
      {"\x7f", 1, "the last ASCII byte"},
      {"\xc3\xa4", 2, "a-umlaut"},
      {"\xc2\x80", 2, "U+0080, the smallest two-byte value"},
      {"\xdf\xbf", 2, "U+07FF, the largest two-byte value"},
      {"\xe2\x82\xac", 3, "euro sign"},
      {"\xe0\xa0\x80", 3, "U+0800, the smallest three-byte value"},
      {"\xed\x9f\xbf", 3, "U+D7FF, just below the surrogates"},
      {"\xee\x80\x80", 3, "U+E000, just above the surrogates"},
      {"\xef\xbf\xbf", 3, "U+FFFF"},
      {"\xf0\x9f\x98\x80", 4, "U+1F600"},
      {"\xf0\x90\x80\x80", 4, "U+10000, the smallest four-byte value"},
      {"\xf4\x8f\xbf\xbf", 4, "U+10FFFF, the largest value"},
      {"\xc3\xa4z", 2, "only the first character counts"},
      // Bytes no character starts with.
      {"\x80", 0, "a follower without its lead byte"},
      {"\xbf\x80", 0, "followers without a lead byte"},
      {"\xc0\x80", 0, "C0: lead byte of overlong forms only"},
      {"\xc1\xbf", 0, "C1: lead byte of overlong forms only"},
      {"\xf5\x80\x80\x80", 0, "F5: would lie beyond U+10FFFF"},
      {"\xf8\x88\x80\x80\x80", 0, "a five-byte form"},
      {"\xfe", 0, "FE"},
      {"\xff", 0, "FF"},
      // Cut off, by the end of the text or by a byte that is no follower.
      {"\xc3", 0, "two-byte lead at the end"},
      {"\xe2\x82", 0, "three bytes one short"},
      {"\xf0\x9f\x98", 0, "four bytes one short"},
      {"\xc3z", 0, "a lead byte followed by ASCII"},
      {"\xe2\x82z", 0, "third byte no follower"},
      {"\xf0\x9f\x98\xc3\xa4", 0, "fourth byte a new lead"},
      // Overlong: a value written with more bytes than it needs.
      {"\xe0\x80\xaf", 0, "'/' in three bytes"},
      {"\xe0\x9f\xbf", 0, "U+07FF in three bytes"},
      {"\xf0\x80\x80\xaf", 0, "'/' in four bytes"},
      {"\xf0\x8f\xbf\xbf", 0, "U+FFFF in four bytes"},
      // Surrogates and values beyond U+10FFFF.
      {"\xed\xa0\x80", 0, "U+D800, the first surrogate"},
      {"\xed\xbf\xbf", 0, "U+DFFF, the last surrogate"},
      {"\xf4\x90\x80\x80", 0, "U+110000"},
      {"", 0, "no byte at all"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Utf8Laenge(f.bytes), f.laenge) << f.was << ": " << testing::PrintToString(f.bytes);
  }
}

TEST(Utf8, LaengeAnEinerStelleImText) {
  const std::string text = "a\xc3\xa4\xe2\x82\xac";
  EXPECT_EQ(Utf8Laenge(text, 0), 1u);
  EXPECT_EQ(Utf8Laenge(text, 1), 2u);
  EXPECT_EQ(Utf8Laenge(text, 2), 0u) << "inside a character";
  EXPECT_EQ(Utf8Laenge(text, 3), 3u);
  EXPECT_EQ(Utf8Laenge(text, 6), 0u) << "at the end";
  EXPECT_EQ(Utf8Laenge(text, 99), 0u) << "beyond the end";
  // The text ends where the view ends, not where its bytes do.
  EXPECT_EQ(Utf8Laenge(std::string_view(text).substr(0, 5), 3), 0u);
}

}  // namespace
