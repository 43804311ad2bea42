#!/usr/bin/env bash
# The CPU use of an idle board window: starts a program on the real display
# (its own Xvfb and window manager when there is no display), waits until it
# has settled, then reads its user + system time from /proc over 10 s in which
# nothing happens, and prints the percentage of one core.
#
#   bench/idle_cpu.sh BUILD-DIR [game|clock] [seconds]
#
# game (default): fasshupf on its start screen, nothing changes at all.
# clock: examples/gruss, whose clock label changes once a second.
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/../tests/gui/lib.sh" "${1:?usage: bench/idle_cpu.sh BUILD-DIR [game|clock] [seconds]}"
was="${2:-game}"
dauer="${3:-10}"

case "$was" in
  game) starte_programm "$BUILD/game/fasshupf" ;;
  clock) starte_beispiel gruss ;;
  *) fehler "unknown program '$was' (game or clock)" ;;
esac
# The game calibrates its speed at start; give it time to come to rest.
sleep 3

ticks() { awk '{ print $14 + $15 }' "/proc/$PID/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
s0=$(date +%s%N)
sleep "$dauer"
t1=$(ticks)
s1=$(date +%s%N)
awk -v t="$((t1 - t0))" -v hz="$hz" -v ns="$((s1 - s0))" -v was="$was" 'BEGIN {
  printf "idle CPU (%s): %.2f %% of one core (%d ticks of 1/%d s in %.1f s)\n", was, 100 * t / hz / (ns / 1e9), t, hz, ns / 1e9
}'
