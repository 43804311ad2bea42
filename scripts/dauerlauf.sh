#!/usr/bin/env bash
# The long run: the game played with random input for MINUTES on each
# platform named (by default all three, one after the other), each judged
# for memory, threads, file descriptors and OpenGL objects that keep growing,
# and for a clean close (tests/dauerlauf/):
#
#   scripts/dauerlauf.sh MINUTES [linux|windows|browser]...
#
#   linux    the game's real window (build/default), under a virtual X display
#   windows  the Windows build's game under Wine (build/windows)
#   browser  the game's page in a headless Chromium (build/browser/seiten)
#
# The builds must be there (scripts/test.sh makes them). The samples go to
# build/dauerlauf/PLATFORM.csv; the seed of the random input is printed and
# can be given in DAUERLAUF_SAAT to replay a run. Without a platform named,
# Windows and the page are left out where their builds are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

minuten="${1:?usage: scripts/dauerlauf.sh MINUTES [linux|windows|browser]...}"
shift
alle=(linux windows browser)
teile=("$@")
((${#teile[@]} > 0)) || teile=("${alle[@]}")
for teil in "${teile[@]}"; do
  [[ " ${alle[*]} " == *" $teil "* ]] || { echo "usage: scripts/dauerlauf.sh MINUTES [linux|windows|browser]..." >&2; exit 2; }
done
hat_teil() { [[ " ${teile[*]} " == *" $1 "* ]]; }
benannt=$#
ausgabe=$PWD/build/dauerlauf
mkdir -p "$ausgabe"

# A build that is missing fails a platform named, and skips one that is not.
fehlt() {
  if ((benannt > 0)); then
    echo "dauerlauf: $1 is missing (scripts/test.sh builds it)" >&2
    exit 1
  fi
  echo "dauerlauf: $1 is missing: $2 left out"
}

source scripts/anzeige.sh
aufraeumen() {
  if [[ -n "${WINEPREFIX:-}" ]]; then wineserver -k </dev/null >/dev/null 2>&1; fi
  anzeige_aufraeumen
}
trap aufraeumen EXIT
anzeige() { anzeige_bereitstellen || { echo "dauerlauf: no display" >&2; exit 1; }; }

if hat_teil linux; then
  if [[ -x build/default/game/fasshupf ]]; then
    echo "=== the real window, $minuten min"
    anzeige
    bash tests/dauerlauf/fenster.sh build/default "$minuten" "$ausgabe/linux.csv" ${DAUERLAUF_SAAT:-}
  else
    fehlt build/default/game/fasshupf "the real window"
  fi
fi

if hat_teil windows; then
  if [[ -f build/windows/game/fasshupf.exe ]]; then
    echo "=== the Windows build under Wine, $minuten min"
    anzeige
    source scripts/wine-sitzung.sh
    PIXELTAFEL_EMULATOR=wine bash tests/dauerlauf/fenster.sh build/windows "$minuten" "$ausgabe/windows.csv" \
      ${DAUERLAUF_SAAT:-}
  else
    fehlt build/windows/game/fasshupf.exe "Wine"
  fi
fi

if hat_teil browser; then
  if [[ -f build/browser/seiten/fasshupf.html ]]; then
    echo "=== the page, $minuten min"
    /usr/bin/python3 tests/dauerlauf/seite_dauerlauf.py build/browser/seiten "$minuten" "$ausgabe/browser.csv" \
      ${DAUERLAUF_SAAT:-}
  else
    fehlt build/browser/seiten/fasshupf.html "the page"
  fi
fi
