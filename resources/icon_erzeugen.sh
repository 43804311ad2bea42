#!/usr/bin/env bash
# Writes the application icons from the same pixels the window icon is made of
# (pixeltafel/tk/glfw/Icon.cpp): resources/pixeltafel.png (200 x 200, for the
# desktop entry) and resources/fasshupf.ico (256, 200, 48, 32 and 16 pixels,
# for the Windows executable). Needs a C++ compiler and ImageMagick; run it
# after changing the icon.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/icons.cpp" <<'CPP'
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>
#include <pixeltafel/tk/glfw/Icon.h>

using Bytes = std::vector<uint8_t>;
void U16(Bytes& b, unsigned v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void U32(Bytes& b, uint32_t v) { U16(b, v & 0xFFFF); U16(b, v >> 16); }

// One icon image as Windows stores it: a BITMAPINFOHEADER of twice the height,
// the BGRA pixels bottom row first, then the 1-bit mask (set: transparent).
Bytes Bild(int n) {
  const auto px = pixeltafel::tk::glfw::IconPixel(n);
  const int maskeZeile = ((n + 31) / 32) * 4;
  Bytes b;
  U32(b, 40); U32(b, n); U32(b, 2 * n); U16(b, 1); U16(b, 32); U32(b, 0);
  U32(b, n * n * 4 + maskeZeile * n); U32(b, 0); U32(b, 0); U32(b, 0); U32(b, 0);
  for (int y = n - 1; y >= 0; --y)
    for (int x = 0; x < n; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      b.insert(b.end(), {p[2], p[1], p[0], p[3]});
    }
  for (int y = n - 1; y >= 0; --y) {
    Bytes zeile(maskeZeile, 0);
    for (int x = 0; x < n; ++x)
      if (px[(static_cast<size_t>(y) * n + x) * 4 + 3] == 0) zeile[x / 8] |= 0x80 >> (x % 8);
    b.insert(b.end(), zeile.begin(), zeile.end());
  }
  return b;
}

int main(int, char** argv) {
  const int n = pixeltafel::tk::glfw::kIconGroesse;
  const auto px = pixeltafel::tk::glfw::IconPixel(n);
  std::ofstream pam(argv[1], std::ios::binary);
  pam << "P7\nWIDTH " << n << "\nHEIGHT " << n << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  pam.write(reinterpret_cast<const char*>(px.data()), static_cast<std::streamsize>(px.size()));

  const int groessen[] = {256, 200, 48, 32, 16};
  Bytes kopf, daten;
  U16(kopf, 0); U16(kopf, 1); U16(kopf, 5);
  uint32_t versatz = 6 + 16 * 5;
  for (int g : groessen) {
    const Bytes bild = Bild(g);
    kopf.push_back(g == 256 ? 0 : g); kopf.push_back(g == 256 ? 0 : g); kopf.push_back(0); kopf.push_back(0);
    U16(kopf, 1); U16(kopf, 32); U32(kopf, bild.size()); U32(kopf, versatz);
    versatz += bild.size();
    daten.insert(daten.end(), bild.begin(), bild.end());
  }
  std::ofstream ico(argv[2], std::ios::binary);
  ico.write(reinterpret_cast<const char*>(kopf.data()), static_cast<std::streamsize>(kopf.size()));
  ico.write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
}
CPP
c++ -std=c++20 -I. "$tmp/icons.cpp" pixeltafel/tk/glfw/Icon.cpp -o "$tmp/icons"
"$tmp/icons" "$tmp/icon.pam" resources/fasshupf.ico
/usr/bin/convert "$tmp/icon.pam" -strip png32:resources/pixeltafel.png
echo "resources/pixeltafel.png resources/fasshupf.ico"
