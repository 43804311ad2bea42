#!/usr/bin/env bash
# The CPU use of an idle board window: starts a program on the real display
# (its own Xvfb and window manager when there is no display), waits until it
# has settled, then reads the time its threads ran (bench/faeden.sh, in
# nanoseconds) over 10 s in which nothing happens, and prints the percentage
# of one core and the threads that ran at all.
#
#   bench/idle_cpu.sh BUILD-DIR [game|clock] [seconds]
#
# game (default): fasshupf on its start screen, nothing changes at all.
# clock: examples/gruss, whose clock label changes once a second.
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/../tests/gui/lib.sh" "${1:?usage: bench/idle_cpu.sh BUILD-DIR [game|clock] [seconds]}"
source "$hier/faeden.sh"
was="${2:-game}"
dauer="${3:-10}"

case "$was" in
  game) starte_programm "$BUILD/game/fasshupf" ;;
  clock) starte_beispiel gruss ;;
  *) fehler "unknown program '$was' (game or clock)" ;;
esac
# The game calibrates its speed at start; give it time to come to rest.
sleep 3

faeden_messen "$PID" "$dauer" "$ARBEIT/faeden"
awk -v t="$(faeden_summe "$ARBEIT/faeden")" -v ns="$FAEDEN_NS" -v was="$was" 'BEGIN {
  printf "idle CPU (%s): %.3f %% of one core (%.2f ms in %.1f s)\n", was, 100 * t / ns, t / 1e6, ns / 1e9
}'
# Each thread that ran, and for how long.
sort -k3,3nr "$ARBEIT/faeden" | awk '$3 > 0 { printf "  %-16s %8.2f ms\n", $2, $3 / 1e6 }'
