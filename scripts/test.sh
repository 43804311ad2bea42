#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests, one part or all:
#
#   scripts/test.sh                 every part, in this order
#   scripts/test.sh linux           the unit tests, the real-window tests (under
#                                   a virtual X display with a window manager,
#                                   started here when there is no display), the
#                                   consumer projects and the Debian packages
#   scripts/test.sh windows         the 64-bit Windows build (cross-built with
#                                   mingw-w64): its tests under Wine
#   scripts/test.sh browser         the web pages (built with Emscripten) in a
#                                   headless Chromium
#   scripts/test.sh linux browser   several parts
#
# Run without a part, the Windows and browser parts are skipped where apt
# cannot install what they need; named, they fail there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/preset.sh

alle=(linux windows browser)
teile=("$@")
((${#teile[@]} > 0)) || teile=("${alle[@]}")
for teil in "${teile[@]}"; do
  [[ " ${alle[*]} " == *" $teil "* ]] || { echo "usage: scripts/test.sh [linux|windows|browser]..." >&2; exit 2; }
done
hat_teil() { [[ " ${teile[*]} " == *" $1 "* ]]; }

source scripts/anzeige.sh
# The script's exit status is that of the trap's last command: every step
# here is an if, so that tidying up never turns a passing run into exit 1.
aufraeumen() {
  if [[ -n "${WINEPREFIX:-}" ]]; then wineserver -k </dev/null >/dev/null 2>&1; fi
  anzeige_aufraeumen
}
trap aufraeumen EXIT

# The real-window tests (Linux, and the Windows game's under Wine) need a
# display whose window manager runs; without a display one is started here
# (a free display number, openbox ready) and shared by all of them.
anzeige() { anzeige_bereitstellen || { echo "test.sh: no display for the real-window tests" >&2; exit 1; }; }
export LIBGL_ALWAYS_SOFTWARE=1

if hat_teil linux; then
  scripts/deps.sh test
  preset_konfigurieren default
  cmake --build --preset default
  anzeige
  ctest --preset default -j"$(nproc)"
fi

if ! command -v apt-get >/dev/null && (hat_teil windows || hat_teil browser); then
  if (($# > 0)); then
    echo "No apt: the Windows build and the web pages cannot be set up here." >&2
    exit 1
  fi
  echo "No apt: the Windows build and its tests under Wine, and the web pages, are skipped."
  exit 0
fi

if hat_teil windows; then
  scripts/deps.sh test
  scripts/windows-deps.sh build/windows-deps/prefix
  anzeige
  # One Wine session for all tests, started here, detached from every pipe: a
  # test that boots Wine itself hands its output pipe to Wine's services, and
  # ctest then waits for that pipe forever.
  source scripts/wine-sitzung.sh
  preset_konfigurieren windows
  cmake --build --preset windows
  ctest --preset windows -j"$(nproc)"
fi

if hat_teil browser; then
  scripts/browser.sh test
fi
