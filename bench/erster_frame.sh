#!/usr/bin/env bash
# A program's first frame against a bare GLFW program's: the time from
# starting the program to its first frame on the screen, measured from
# outside (bench/latenz/start.cpp: the new window found by its process,
# its pixels polled until they show the first frame).
#
#   gruss: examples/gruss (no calibration): the board's frame and the
#          white inside it;
#   spiel: the game's first frame; its speed calibration (drawing the wall
#          of the start screen) is reported apart, as the time of its line
#          "Zeit: ";
#   bare:  bench/nackt "taste 0": GLFW + OpenGL 3.2, one image drawn.
#
#   bench/erster_frame.sh BUILD-DIR [rounds]
#
# rounds (default 5): each round starts each program once, in turns, on the
# same display (its own Xvfb and window manager when there is none; Mesa's
# software OpenGL). Prints the median and the 90th percentile of each, the
# ratios to the bare program, and the load average of the machine.
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/../tests/gui/lib.sh" "${1:?usage: bench/erster_frame.sh BUILD-DIR [rounds]}"
runden="${2:-5}"
start="$BUILD/bench/latenz_start"
nackt="$BUILD/bench/nackt_bench"
gruss="$BUILD/examples/gruss"
spiel="$BUILD/game/fasshupf"
for p in "$start" "$nackt" "$gruss"; do
  [[ -x "$p" ]] || fehler "no $p (targets latenz_start, nackt_bench, gruss)"
done
programme=(gruss nackt)
[[ -x "$spiel" ]] && programme=(gruss spiel nackt)
source "$hier/latenz/gemeinsam.sh"

# One start of the program $1; appends its times to $ARBEIT/$1.txt (first
# frame) and, for the game, $ARBEIT/kalibrierung.txt.
einmal() {
  local aus="$ARBEIT/start.txt"
  case "$1" in
    gruss) "$start" 0,0,# 1,1,. -- "$gruss" >"$aus" 2>>"$FEHLERAUSGABE" ;;
    spiel) "$start" --zeile "Zeit: " 0,0,# 1,1,. -- "$spiel" >"$aus" 2>>"$FEHLERAUSGABE" ;;
    nackt) "$start" 0,0,# 8,0,. -- "$nackt" 16000 taste 0 >"$aus" 2>>"$FEHLERAUSGABE" ;;
  esac || fehler "no first frame of $1"
  grep '^frame: ' "$aus" | cut -d' ' -f2 >>"$ARBEIT/$1.txt"
  grep '^zeile: ' "$aus" | cut -d' ' -f2 >>"$ARBEIT/kalibrierung.txt" || true
}

lasten=()
echo "start to first frame in ms; $runden rounds, the programs in turns"
for ((runde = 1; runde <= runden; ++runde)); do
  lasten+=("$(last)")
  for p in "${programme[@]}"; do einmal "$p"; done
done
lasten+=("$(last)")

vergleich "gruss" "$ARBEIT/gruss.txt" "$ARBEIT/nackt.txt" gruss
if [[ -s "$ARBEIT/spiel.txt" ]]; then
  vergleich "game " "$ARBEIT/spiel.txt" "$ARBEIT/nackt.txt" game
  read -r km kp < <(kennzahlen "$ARBEIT/kalibrierung.txt")
  echo "the game's speed calibration ends (its line \"Zeit: \") at median $km ms, p90 $kp ms after its start"
fi
echo "load average (1 min) at the start of each round and at the end: ${lasten[*]} ($(nproc) cores)"
