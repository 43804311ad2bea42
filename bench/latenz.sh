#!/usr/bin/env bash
# Key-to-pixels of the game against a bare program, measured from outside as
# a player's key reaches the X server: bench/latenz/messer.cpp presses Up with
# XTest and polls the 12 x 12 pixels that answer it until they change. The
# game (bench/latenz/spiel.cpp: fasshupf with a chosen tick) answers with its
# runner's jump, which its key listener draws at once; the bare program
# (bench/nackt in its "taste" mode: GLFW + OpenGL 3.2, paced as the board's
# display paces itself, repainted at the same tick) swaps its image in its
# key callback, the least any program can do. Both run on the same display
# (its own Xvfb and window manager when there is no display; Mesa's software
# OpenGL), in turns, each started afresh.
#
#   bench/latenz.sh BUILD-DIR [rounds] [samples] [ticks] [delay-ms]
#
# rounds (default 3) times samples (default 15) keys for each program and
# tick; ticks (default "13 35") are the game's tick lengths in ms to measure:
# one at most a frame (16 ms), when the board changes at every frame, and a
# long one, when the window sleeps between ticks and a key wakes it.
# delay-ms (default 0) puts a listener that takes that long in front of the
# game's key listener: the benchmark must see it. Prints, per tick, the
# median and the 90th percentile of each and the ratios game / bare, with the
# load average of the machine beside them.
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/../tests/gui/lib.sh" "${1:?usage: bench/latenz.sh BUILD-DIR [rounds] [samples] [ticks] [delay-ms]}"
runden="${2:-3}"
proben="${3:-15}"
read -ra takte <<<"${4:-13 35}"
verzoegerung="${5:-0}"

spiel="$BUILD/bench/latenz_spiel"
nackt="$BUILD/bench/nackt_bench"
messer="$BUILD/bench/latenz_messer"

source "$hier/latenz/gemeinsam.sh"
programme_pruefen "$spiel" latenz_spiel
lasten=()

spiel_runde() {
  local takt="$1"
  starte_programm "$spiel" "$takt" "$verzoegerung"
  xdotool key --clearmodifiers space
  warte_auf_zeile "Takt:  $takt"
  messen "$ARBEIT/spiel_$takt.txt" spiel
  beenden
}

nackt_runde() {
  local takt="$1"
  nackt_starten taste "$takt"
  messen "$ARBEIT/nackt_$takt.txt" nackt
  beenden
}

echo "key-to-pixels in ms; $runden rounds of $proben keys per program and tick; key-path delay $verzoegerung ms"
for ((runde = 1; runde <= runden; ++runde)); do
  for takt in "${takte[@]}"; do
    lasten+=("$(last)")
    spiel_runde "$takt"
    nackt_runde "$takt"
  done
done
lasten+=("$(last)")

for takt in "${takte[@]}"; do
  vergleich "$(printf 'tick %3s ms' "$takt")" "$ARBEIT/spiel_$takt.txt" "$ARBEIT/nackt_$takt.txt" game
done
abfragen_melden
echo "load average (1 min) at the start of each round and at the end: ${lasten[*]} ($(nproc) cores)"
