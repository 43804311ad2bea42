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
for p in "$spiel" "$nackt" "$messer"; do
  [[ -x "$p" ]] || fehler "no $p (targets latenz_spiel, nackt_bench, latenz_messer)"
done

last() { cut -d' ' -f1 /proc/loadavg; }
lasten=()

beenden() {
  kill -TERM "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=""
}

# Appends the samples of one run of the client to the file $1.
messen() {
  local ziel="$1" art="$2" aus="$ARBEIT/messer.txt"
  "$messer" "$WID" "$art" "$proben" >"$aus" 2>>"$FEHLERAUSGABE" || fehler "the measuring client failed ($art)"
  grep '^probe: ' "$aus" | cut -d' ' -f2 >>"$ziel"
  grep -E '^(verpasst|abfrage): ' "$aus" | tr '\n' ' ' >>"$ARBEIT/abfragen.txt"
  echo >>"$ARBEIT/abfragen.txt"
}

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
  "$nackt" 16000 taste "$takt" >"$AUSGABE" 2>>"$FEHLERAUSGABE" &
  PID=$!
  warte_auf_fenster Nackt "the bare program"
  timeout 5 xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
  warte_auf_bild _hat_rahmen
  messen "$ARBEIT/nackt_$takt.txt" nackt
  beenden
}

# "median p90" of the numbers in file $1.
kennzahlen() {
  sort -n "$1" | awk '
    { v[NR] = $1 }
    END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      i = int(NR * 0.9 + 0.999999); if (i < 1) i = 1
      printf "%.2f %.2f\n", m, v[i]
    }'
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
  read -r sm sp < <(kennzahlen "$ARBEIT/spiel_$takt.txt")
  read -r nm np < <(kennzahlen "$ARBEIT/nackt_$takt.txt")
  printf "tick %3s ms: game median %6.2f p90 %6.2f (%d keys) | bare median %6.2f p90 %6.2f (%d keys) | ratio median %.2fx p90 %.2fx\n" \
    "$takt" "$sm" "$sp" "$(wc -l <"$ARBEIT/spiel_$takt.txt")" "$nm" "$np" "$(wc -l <"$ARBEIT/nackt_$takt.txt")" \
    "$(awk -v a="$sm" -v b="$nm" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$sp" -v b="$np" 'BEGIN { printf "%.2f", a / b }')"
done
awk '{ for (i = 1; i <= NF; i++) if ($i == "verpasst:") v += $(i + 1); else if ($i == "abfrage:") a[++n] = $(i + 1) }
  END { printf "keys that changed nothing (retried): %d; one poll took %s us (median of the first run)\n", v, a[1] }' \
  "$ARBEIT/abfragen.txt"
echo "load average (1 min) at the start of each round and at the end: ${lasten[*]} ($(nproc) cores)"
