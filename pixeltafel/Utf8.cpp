#include <pixeltafel/Utf8.h>

namespace pixeltafel {

size_t Utf8Laenge(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  size_t n = 0;
  char32_t kleinster = 0;  // the smallest value this length may carry
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    kleinster = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    kleinster = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    kleinster = 0x10000;
  } else {
    return 0;  // a follower, or C0, C1, F5 to FF
  }
  if (s.size() - i < n) return 0;
  char32_t wert = b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto f = static_cast<unsigned char>(s[i + k]);
    if ((f & 0xC0) != 0x80) return 0;
    wert = (wert << 6) | (f & 0x3F);
  }
  if (wert < kleinster || (wert >= 0xD800 && wert <= 0xDFFF) || wert > 0x10FFFF) return 0;
  return n;
}

}  // namespace pixeltafel
