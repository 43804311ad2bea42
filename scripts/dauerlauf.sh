#!/usr/bin/env bash
# The long run: the game played with random input for MINUTES on each
# platform named (by default all three, at the same time), each judged for
# memory, threads, file descriptors and OpenGL objects that keep growing, and
# for a clean close (tests/dauerlauf/):
#
#   scripts/dauerlauf.sh MINUTES [linux|windows|browser]...
#
#   linux    the game's real window (build/default)
#   windows  the Windows build's game under Wine (build/windows)
#   browser  the game's page in a headless Chromium (build/browser/seiten)
#
# The windows run in virtual X displays of their own (never the user's: the
# input is random). The builds must be there (scripts/test.sh makes them).
# Each platform's report goes to build/dauerlauf/PLATFORM.log (printed at the
# end), its samples to build/dauerlauf/PLATFORM.csv. The seed of the random
# input is printed and can be given in DAUERLAUF_SAAT to replay a run. Without a platform named,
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

# Each platform runs in the background, its report in its log.
laeufe=()
trap 'for lauf in "${laeufe[@]}"; do kill "${lauf#*:}" 2>/dev/null || true; done' EXIT
starte() {
  local name="$1"
  shift
  "$@" >"$ausgabe/$name.log" 2>&1 &
  laeufe+=("$name:$!")
}
unset DISPLAY

if hat_teil linux; then
  if [[ -x build/default/game/fasshupf ]]; then
    starte linux bash tests/dauerlauf/fenster.sh build/default "$minuten" "$ausgabe/linux.csv" ${DAUERLAUF_SAAT:-}
  else
    fehlt build/default/game/fasshupf "the real window"
  fi
fi

# One Wine session of its own (scripts/wine-sitzung.sh), ended with the run.
unter_wine() {
  source scripts/wine-sitzung.sh
  local rc=0
  PIXELTAFEL_EMULATOR=wine bash tests/dauerlauf/fenster.sh build/windows "$minuten" "$ausgabe/windows.csv" \
    ${DAUERLAUF_SAAT:-} || rc=$?
  wineserver -k </dev/null >/dev/null 2>&1 || true
  return "$rc"
}
if hat_teil windows; then
  if [[ -f build/windows/game/fasshupf.exe ]]; then
    starte windows unter_wine
  else
    fehlt build/windows/game/fasshupf.exe "Wine"
  fi
fi

if hat_teil browser; then
  if [[ -f build/browser/seiten/fasshupf.html ]]; then
    starte browser /usr/bin/python3 tests/dauerlauf/seite_dauerlauf.py build/browser/seiten "$minuten" \
      "$ausgabe/browser.csv" ${DAUERLAUF_SAAT:-}
  else
    fehlt build/browser/seiten/fasshupf.html "the page"
  fi
fi

echo "dauerlauf: ${#laeufe[@]} run(s) of $minuten min under way"
rc=0
for lauf in "${laeufe[@]}"; do
  name=${lauf%%:*}
  if wait "${lauf#*:}"; then ergebnis=ok; else ergebnis=FAILED; rc=1; fi
  echo "=== $name, $minuten min: $ergebnis"
  cat "$ausgabe/$name.log"
done
exit "$rc"
