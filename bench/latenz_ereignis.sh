#!/usr/bin/env bash
# Input-to-pixels of a program with no tick against a bare program, measured
# from outside as in bench/latenz.sh (XTest input, the window's pixels polled
# with XGetImage): nothing runs between two events, so every key or pointer
# move wakes a sleeping window, and its answer shows the whole path from the
# window system through the board to the screen.
#
#   key:  bench/latenz/ereignis "block" (a registered 12 x 12 rectangle moved
#         by Right and Left in its key listener) against bench/nackt
#         "taste 0" (GLFW + OpenGL 3.2, the image swapped in the key callback);
#   drag: bench/latenz/ereignis "zug" (examples/malen's pen: a line grows
#         under the pointer) against bench/nackt "zug" (the same line drawn
#         into the image in the cursor callback).
#
#   bench/latenz_ereignis.sh BUILD-DIR [rounds] [samples] [kinds] [delay-ms]
#
# rounds (default 3) times samples (default 20) for each program and kind;
# kinds (default "taste zug"). The program and the bare one run in turns,
# each started afresh, so a change of the machine's load falls on both.
# delay-ms (default 0) makes the program's listener take that long first (the
# key listener, or the pen's drag listener): the benchmark must see it.
# Prints, per kind, the median and the 90th percentile of each and the ratios
# program / bare, with the load average of the machine beside them. Both
# programs write the times of the frames that answered input (the bare one
# always, the program from a build with the time stamps, CMake option
# PIXELTAFEL_ZEITMARKEN), and each sample is matched with its frame: where the
# time went, in the fast samples and in the slow ones (bench/latenz/zerlegen.py),
# and the program's own line per run (the medians of its marks).
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/../tests/gui/lib.sh" "${1:?usage: bench/latenz_ereignis.sh BUILD-DIR [rounds] [samples] [kinds] [delay-ms]}"
runden="${2:-3}"
proben="${3:-20}"
read -ra arten <<<"${4:-taste zug}"
verzoegerung="${5:-0}"

programm="$BUILD/bench/latenz_ereignis"
nackt="$BUILD/bench/nackt_bench"
messer="$BUILD/bench/latenz_messer"
source "$hier/latenz/gemeinsam.sh"
programme_pruefen "$programm" latenz_ereignis
lasten=()

mkdir -p "$ARBEIT/roh"

programm_runde() {
  local art="$1" roh="$ARBEIT/roh/program_${1}_$2"
  export PIXELTAFEL_ZEITMARKEN_DATEI="$roh.frames"
  if [[ "$art" == taste ]]; then
    starte_programm "$programm" block "$verzoegerung"
    warte_auf_zeile Bereit
    messen "$ARBEIT/programm_$art.txt" block "$roh.probe"
  else
    starte_programm "$programm" zug "$verzoegerung"
    warte_auf_zeile Bereit
    messen "$ARBEIT/programm_$art.txt" zug "$roh.probe"
  fi
  # Closed as a user closes it, so that a benchmark build (CMake option
  # PIXELTAFEL_ZEITMARKEN) prints where the time went.
  schliessen_und_messen
  grep '^Zeitmarken:' "$FEHLERAUSGABE" | tail -n 1 | sed "s/^/$art: /" >>"$ARBEIT/marken.txt" || true
}

nackt_runde() {
  local art="$1" roh="$ARBEIT/roh/bare_${1}_$2"
  export PIXELTAFEL_ZEITMARKEN_DATEI="$roh.frames"
  if [[ "$art" == taste ]]; then
    nackt_starten taste 0
    messen "$ARBEIT/nackt_$art.txt" block "$roh.probe"
  else
    nackt_starten zug
    messen "$ARBEIT/nackt_$art.txt" zug "$roh.probe"
  fi
  beenden
}

echo "input-to-pixels in ms, no tick; $runden rounds of $proben samples per program and kind; listener delay $verzoegerung ms"
for ((runde = 1; runde <= runden; ++runde)); do
  for art in "${arten[@]}"; do
    lasten+=("$(last)")
    programm_runde "$art" "$runde"
    nackt_runde "$art" "$runde"
  done
done
lasten+=("$(last)")

for art in "${arten[@]}"; do
  vergleich "$(printf '%-5s' "$art")" "$ARBEIT/programm_$art.txt" "$ARBEIT/nackt_$art.txt" program
done
abfragen_melden
for art in "${arten[@]}"; do
  python3 "$hier/latenz/zerlegen.py" "$ARBEIT/roh" "$art" program bare
done
[[ -s "$ARBEIT/marken.txt" ]] && cat "$ARBEIT/marken.txt"
echo "load average (1 min) at the start of each round and at the end: ${lasten[*]} ($(nproc) cores)"
