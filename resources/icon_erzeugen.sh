#!/usr/bin/env bash
# Writes resources/pixeltafel.png, the application icon, from the same pixels
# the window icon is made of (pixeltafel/tk/glfw/Icon.cpp). Needs a C++ compiler
# and ImageMagick; run it after changing the icon.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/pam.cpp" <<'CPP'
#include <cstdio>
#include <pixeltafel/tk/glfw/Icon.h>
int main() {
  const auto px = pixeltafel::tk::glfw::IconPixel();
  const int n = pixeltafel::tk::glfw::kIconGroesse;
  std::printf("P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", n, n);
  std::fwrite(px.data(), 1, px.size(), stdout);
}
CPP
c++ -std=c++20 -I. "$tmp/pam.cpp" pixeltafel/tk/glfw/Icon.cpp -o "$tmp/pam"
"$tmp/pam" > "$tmp/icon.pam"
convert "$tmp/icon.pam" -strip png32:resources/pixeltafel.png
echo "resources/pixeltafel.png"
