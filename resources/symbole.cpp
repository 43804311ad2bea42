// Writes the game's icons from the runner's own pixels (game/Symbol.h):
//   symbole OUT.pam OUT.ico
//   symbole SIZE OUT.pam
// OUT.pam: 200 x 200 (or SIZE x SIZE) RGBA (resources/icon_erzeugen.sh and
// resources/png.py make PNGs of it); OUT.ico: the Windows icon with 256, 200,
// 48, 32 and 16 pixel images, each a 32-bit bitmap with its transparency mask.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/Symbol.h"

namespace {

using Bytes = std::vector<uint8_t>;

void U16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void U32(Bytes& b, uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}

// One icon image as Windows stores it: a BITMAPINFOHEADER of twice the height
// (colour and mask), the BGRA pixels bottom row first, then the 1-bit mask
// (set: transparent), rows padded to 32 bits.
Bytes Bild(int n) {
  const auto px = fasshupf::LaeuferSymbol(n).rgba;
  const auto un = static_cast<uint32_t>(n);
  const uint32_t maskeZeile = ((un + 31) / 32) * 4;
  Bytes b;
  U32(b, 40);
  U32(b, un);
  U32(b, 2 * un);
  U16(b, 1);
  U16(b, 32);
  U32(b, 0);
  U32(b, un * un * 4 + maskeZeile * un);
  for (int i = 0; i < 4; ++i) U32(b, 0);
  for (int y = n - 1; y >= 0; --y) {
    for (int x = 0; x < n; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * un + static_cast<size_t>(x)) * 4];
      b.insert(b.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  for (int y = n - 1; y >= 0; --y) {
    Bytes zeile(maskeZeile, 0);
    for (int x = 0; x < n; ++x) {
      if (px[(static_cast<size_t>(y) * un + static_cast<size_t>(x)) * 4 + 3] == 0) {
        zeile[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    b.insert(b.end(), zeile.begin(), zeile.end());
  }
  return b;
}

void Schreiben(const char* pfad, const Bytes& b) {
  std::ofstream(pfad, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

void PamSchreiben(const char* pfad, int groesse) {
  const auto symbol = fasshupf::LaeuferSymbol(groesse);
  const std::string seite = std::to_string(groesse);
  std::ofstream pam(pfad, std::ios::binary);
  pam << "P7\nWIDTH " << seite << "\nHEIGHT " << seite
      << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  pam.write(reinterpret_cast<const char*>(symbol.rgba.data()),
            static_cast<std::streamsize>(symbol.rgba.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  // A size first: that one picture only (a web app manifest's icons).
  char* ende = nullptr;
  const long groesse = std::strtol(argv[1], &ende, 10);
  if (ende != argv[1] && *ende == '\0') {
    if (groesse < 12 || groesse > 4096) return 2;
    PamSchreiben(argv[2], static_cast<int>(groesse));
    return 0;
  }
  PamSchreiben(argv[1], 200);

  const int groessen[] = {256, 200, 48, 32, 16};
  Bytes kopf, daten;
  U16(kopf, 0);
  U16(kopf, 1);  // an icon
  U16(kopf, 5);
  auto versatz = static_cast<uint32_t>(6 + 16 * 5);
  for (int g : groessen) {
    const Bytes bild = Bild(g);
    const auto seite = static_cast<uint8_t>(g == 256 ? 0 : g);  // 0 stands for 256
    kopf.insert(kopf.end(), {seite, seite, 0, 0});
    U16(kopf, 1);
    U16(kopf, 32);
    U32(kopf, static_cast<uint32_t>(bild.size()));
    U32(kopf, versatz);
    versatz += static_cast<uint32_t>(bild.size());
    daten.insert(daten.end(), bild.begin(), bild.end());
  }
  kopf.insert(kopf.end(), daten.begin(), daten.end());
  Schreiben(argv[2], kopf);
  return 0;
}
