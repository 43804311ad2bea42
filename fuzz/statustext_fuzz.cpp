// Shows any bytes as the status text of one headless board and checks the
// label against a rule written here on its own: the text is read from its
// start as UTF-8 (a lead byte and as many followers as it announces make one
// character when the value they spell is written in its shortest form and is
// a Unicode scalar value; any other byte stands alone), and the label is the
// longest run of whole pieces from the start that fits in 23 bytes. So the
// label is a prefix of the text, at most 23 bytes long, and ends in a split
// character only where the text itself had no whole one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Kopflos.h>

#include "Kopflose_tafel.h"

namespace {

using namespace pixeltafel;

constexpr size_t kGrenze = 23;

// The length of the piece of `t` that starts at `i`: the value is decoded,
// then checked against the least value its length may carry (no overlong
// form), the surrogates and the largest code point.
size_t Stueck(const std::string& t, size_t i) {
  const auto b = static_cast<unsigned char>(t[i]);
  size_t laenge = 1;
  uint32_t wert = 0;
  uint32_t kleinster = 0;
  if (b >= 0xC0 && b < 0xE0) {
    laenge = 2, wert = b & 0x1F, kleinster = 0x80;
  } else if (b >= 0xE0 && b < 0xF0) {
    laenge = 3, wert = b & 0x0F, kleinster = 0x800;
  } else if (b >= 0xF0 && b < 0xF8) {
    laenge = 4, wert = b & 0x07, kleinster = 0x10000;
  } else {
    return 1;
  }
  if (i + laenge > t.size()) return 1;
  for (size_t j = i + 1; j < i + laenge; ++j) {
    const auto f = static_cast<unsigned char>(t[j]);
    if ((f & 0xC0) != 0x80) return 1;
    wert = (wert << 6) | (f & 0x3F);
  }
  if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return 1;
  return laenge;
}

std::string Erwartet(const std::string& t) {
  if (t.size() <= kGrenze) return t;
  size_t ende = 0;
  for (size_t i = 0; i < t.size();) {
    const size_t weiter = i + Stueck(t, i);
    if (weiter > kGrenze) break;
    ende = weiter;
    i = weiter;
  }
  return t.substr(0, ende);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string text(reinterpret_cast<const char*>(daten), groesse);
  KopfloseTafel().Tafel().TextZeigen(text);
  const std::string label = KopfloseTafel().StatusText();
  const std::string erwartet = Erwartet(text);
  if (label != erwartet) {
    std::fprintf(stderr, "status text: %zu bytes in, label of %zu bytes, expected %zu\n", text.size(),
                 label.size(), erwartet.size());
    std::abort();
  }
  return 0;
}
