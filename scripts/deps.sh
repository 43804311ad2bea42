#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs that are not installed yet.
#   scripts/deps.sh         what building and playing needs
#   scripts/deps.sh test    plus what the tests, the sanitizer and fuzz builds,
#                           the real-window tests, the benchmarks and the
#                           package checks (CPack's file, lintian) need
#   scripts/deps.sh browser [test]   what building the web pages needs
#                           (Emscripten, stb's headers; Dear ImGui's and
#                           giflib's sources come from
#                           Debian's source packages), with test: Chromium,
#                           its driver and selenium for the browser tests,
#                           Firefox ESR and npm for its tests,
#                           lintian for the web kit's package
set -euo pipefail

pakete=(build-essential cmake ninja-build pkg-config libglfw3-dev libimgui-dev libgl-dev libgif-dev libstb-dev libgl1-mesa-dri fonts-dejavu-core)
if [[ "${1:-}" == test ]]; then
  pakete+=(libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
           xvfb xdotool wmctrl imagemagick openbox x11-utils x11-xserver-utils libpixman-1-dev libcairo2-dev libxtst-dev
           file lintian)
fi
if [[ "${1:-}" == browser ]]; then
  pakete=(cmake ninja-build emscripten fonts-dejavu-core python3-fonttools brotli dpkg-dev debian-archive-keyring libstb-dev)
  if [[ "${2:-}" == test ]]; then
    # Firefox is driven by puppeteer-core, which npm installs on the Node
    # that Emscripten brings (Debian's nodejs; npm from Debian unless that
    # Node came with its own).
    pakete+=(chromium chromium-driver python3-selenium lintian firefox-esr)
    command -v npm >/dev/null || pakete+=(npm)
  fi
fi

fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
done
[[ ${#fehlend[@]} -eq 0 ]] && exit 0

echo "Installing: ${fehlend[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${fehlend[@]}" >/dev/null
