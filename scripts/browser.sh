#!/usr/bin/env bash
# Builds the board's programs as web pages with Emscripten, into
# build/browser/seiten (one NAME.html per program, and index.html):
#
#   scripts/browser.sh          installs what is missing, fetches Dear ImGui's
#                               sources, builds the pages
#   scripts/browser.sh test     the same, then runs the browser tests
#                               (headless Chromium, selenium)
#   scripts/seitenserver.py     serves them at http://127.0.0.1:8000/
#
# Dear ImGui 1.86 comes as Debian's source package (scripts/debian-quellen.sh,
# through apt with a configuration of our own), unpacked once into
# build/browser-deps/imgui, a cache that later runs reuse.
set -euo pipefail
cd "$(dirname "$0")/.."

IMGUI_VERSION=1.86
die() { echo "browser: error: $*" >&2; exit 1; }

scripts/deps.sh browser "${1:-}"

# emcc runs its JavaScript optimiser on Node and needs the acorn parser that
# Debian installs in /usr/share/nodejs. Debian's Node looks there by itself; a
# Node from elsewhere (as on this machine) needs to be told.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

deps=build/browser-deps
if [[ "$(cat "$deps/imgui/.version" 2>/dev/null)" != "$IMGUI_VERSION" ]]; then
  rm -rf "$deps/imgui" "$deps/quellen"
  scripts/debian-quellen.sh "$deps/quellen" imgui
  quelle=("$deps/quellen/src/imgui-$IMGUI_VERSION"*/)
  [[ -d "${quelle[0]}" ]] || die "Debian no longer has Dear ImGui $IMGUI_VERSION (got: $(ls "$deps/quellen/src"))"
  mv "${quelle[0]}" "$deps/imgui"
  echo "$IMGUI_VERSION" > "$deps/imgui/.version"
  rm -rf "$deps/quellen"
fi

source scripts/preset.sh
preset_konfigurieren browser
cmake --build --preset browser
echo "browser: pages in build/browser/seiten (scripts/seitenserver.py serves them)"
if [[ "${1:-}" == test ]]; then
  ctest --preset browser
fi
