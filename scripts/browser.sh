#!/usr/bin/env bash
# Builds the board's programs as web pages with Emscripten, into
# build/browser/seiten (one NAME.html per program, and index.html):
#
#   scripts/browser.sh          installs what is missing, fetches Dear ImGui's
#                               sources, builds the pages
#   scripts/browser.sh test     the same, then runs the browser tests
#                               (headless Chromium, selenium; Firefox ESR in
#                               a virtual display, puppeteer-core)
#   scripts/seitenserver.py     serves them at http://127.0.0.1:8000/
#
# Dear ImGui 1.86 and giflib 5.2.1 come as Debian's source packages
# (scripts/debian-quellen.sh, through apt with a configuration of our own),
# unpacked once into build/browser-deps/imgui and .../giflib, a cache that
# later runs reuse.
set -euo pipefail
cd "$(dirname "$0")/.."

IMGUI_VERSION=1.86
GIFLIB_VERSION=5.2.1
die() { echo "browser: error: $*" >&2; exit 1; }

scripts/deps.sh browser "${1:-}"

# emcc runs its JavaScript optimiser on Node and needs the acorn parser that
# Debian installs in /usr/share/nodejs. Debian's Node looks there by itself; a
# Node from elsewhere (as on this machine) needs to be told.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

deps=build/browser-deps
# Unpacks Debian's source package $1 at upstream version $2 into $deps/$1,
# unless it is there already.
quelle_holen() {
  local paket=$1 version=$2 ziel=$deps/$1
  [[ "$(cat "$ziel/.version" 2>/dev/null)" == "$version" ]] && return 0
  rm -rf "$ziel" "$deps/quellen"
  scripts/debian-quellen.sh "$deps/quellen" "$paket"
  local quelle=("$deps/quellen/src/$paket-$version"*/)
  [[ -d "${quelle[0]}" ]] || die "Debian no longer has $paket $version (got: $(ls "$deps/quellen/src"))"
  mv "${quelle[0]}" "$ziel"
  echo "$version" > "$ziel/.version"
  rm -rf "$deps/quellen"
}
quelle_holen imgui "$IMGUI_VERSION"
quelle_holen giflib "$GIFLIB_VERSION"

source scripts/preset.sh
preset_konfigurieren browser
cmake --build --preset browser
echo "browser: pages in build/browser/seiten (scripts/seitenserver.py serves them)"
if [[ "${1:-}" == test ]]; then
  # The Firefox tests' driver (puppeteer-core), from the npm registry as its
  # lock file pins it.
  npm ci --prefix tests/browser/firefox --no-audit --no-fund
  ctest --preset browser
fi
