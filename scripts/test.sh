#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests and the
# real-window tests (under a virtual X display with a window manager, started
# here when there is no display), then the same for the 64-bit Windows build
# under Wine (cross-built with mingw-w64), then the web pages (built with
# Emscripten) in a headless Chromium; the last two are skipped where apt
# cannot install what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"

source scripts/anzeige.sh
aufraeumen() {
  [[ -n "${WINEPREFIX:-}" ]] && wineserver -k </dev/null >/dev/null 2>&1
  anzeige_beenden
  [[ -n "${anzeige_ordner:-}" ]] && rm -rf "$anzeige_ordner"
}
trap aufraeumen EXIT

# The real-window tests need a display whose window manager runs; without a
# display one is started here (a free display number, openbox ready).
if ! xdpyinfo >/dev/null 2>&1; then
  anzeige_ordner=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-anzeige.XXXXXX")
  anzeige_starten "$anzeige_ordner" || exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1

ctest --preset default -j"$(nproc)"

if ! command -v apt-get >/dev/null; then
  echo "No apt: the Windows build and its tests under Wine, and the web pages, are skipped."
  exit 0
fi
scripts/windows-deps.sh build/windows-deps/prefix
# One Wine session for all tests, started here, detached from every pipe: a
# test that boots Wine itself hands its output pipe to Wine's services, and
# ctest then waits for that pipe forever.
source scripts/wine-sitzung.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"
ctest --preset windows -j"$(nproc)"

# The web pages: built with Emscripten, tested in a headless Chromium.
scripts/browser.sh test
