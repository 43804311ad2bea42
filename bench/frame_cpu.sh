#!/usr/bin/env bash
# The CPU use of the game while it plays, against a yardstick measured in the
# same run: the bare program (bench/nackt) that at the same frame rate only
# uploads an image of the board's size, draws it and swaps, which is the least
# any program showing a changing board of this size on this display must do.
# Both run on the same display (its own Xvfb and window manager when there is
# no display; Mesa's software OpenGL), one after the other. For each it reads
# the process's user + system time (all its threads, the GL driver's included)
# from /proc over the same number of seconds after a settling time, and prints
# the share of one core and the ratio game / bare.
#
#   bench/frame_cpu.sh BUILD-DIR [seconds] [rounds]
#
# With several rounds (default 1) the two are measured in turns, each started
# afresh, and the result is the median of the rounds' ratios: one ten-second
# reading of either moves by about a tenth from run to run on this kind of
# machine.
#
# The game: fasshupf, started with Space. Nobody jumps, so a barrel soon hits
# the runner and the game ends; a key every 200 ms ("Down", which does nothing
# while a game runs) starts the next one at once, so the board keeps moving.
# The bare program runs at the game's frame interval (16 ms).
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/../tests/gui/lib.sh" "${1:?usage: bench/frame_cpu.sh BUILD-DIR [seconds] [rounds]}"
dauer="${2:-10}"
runden="${3:-1}"
settle=3
frame_us=16000

nackt="$BUILD/bench/nackt_bench"
[[ -x "$BUILD/game/fasshupf" ]] || fehler "no game at $BUILD/game/fasshupf"
[[ -x "$nackt" ]] || fehler "no bare program at $nackt (target nackt_bench)"

hz=$(getconf CLK_TCK)
# User + system ticks of process $1 (fields 14 and 15 of /proc/PID/stat; the
# name in field 2 has no blanks for any process started here).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
jetzt_ns() { date +%s%N; }

# The X server, when this script started it: its share is shown beside each
# program's, since presenting every frame is work on its side too.
xserver=""
for p in "${_gestartet[@]}"; do
  [[ "$(cat "/proc/$p/comm" 2>/dev/null)" == Xvfb ]] && xserver=$p
done

# Measures process $PID (and the X server) over $dauer seconds. Sets CPU_T,
# X_T (ticks) and CPU_NS (wall time). Runs $1 at the start and $2 at the end,
# right beside the readings (for counters).
messen() {
  local vorher="${1:-true}" nachher="${2:-true}"
  local t0 x0=0 s0 t1 x1=0 s1
  "$vorher"
  t0=$(ticks "$PID")
  [[ -n "$xserver" ]] && x0=$(ticks "$xserver")
  s0=$(jetzt_ns)
  sleep "$dauer"
  t1=$(ticks "$PID")
  [[ -n "$xserver" ]] && x1=$(ticks "$xserver")
  s1=$(jetzt_ns)
  "$nachher"
  CPU_T=$((t1 - t0))
  X_T=$((x1 - x0))
  CPU_NS=$((s1 - s0))
}

prozent() { awk -v t="$1" -v hz="$hz" -v ns="$2" 'BEGIN { printf "%.2f", 100 * t / hz / (ns / 1e9) }'; }

beenden() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=""
}

# --- (a) The game, playing -------------------------------------------------------------------

# Each game begins with a line " faesser: ..." on the game's output.
spiele() { grep -c '^ faesser:' "$AUSGABE" || true; }
spiele_vorher() { SPIELE0=$(spiele); }
spiele_nachher() { SPIELE1=$(spiele); }

spiel_messen() {
  starte_programm "$BUILD/game/fasshupf"
  xdotool key --clearmodifiers space
  # One xdotool for all the keys (its --delay is the pause between
  # keystrokes), more of them than the settling and measuring take.
  local runter tasten
  mapfile -t runter < <(yes Down | head -n $(((settle + dauer + 10) * 5)))
  xdotool key --delay 200 "${runter[@]}" >/dev/null 2>&1 &
  tasten=$!
  _gestartet+=("$tasten")
  sleep "$settle"
  messen spiele_vorher spiele_nachher
  spiel_t=$CPU_T spiel_x=$X_T spiel_ns=$CPU_NS
  spiel_spiele=$((SPIELE1 - SPIELE0))
  kill "$tasten" 2>/dev/null || true
  wait "$tasten" 2>/dev/null || true
  beenden
  ((spiel_spiele > 0)) || fehler "no game began while measuring: the game did not play"
}

# --- (b) The bare program at the same frame rate ----------------------------------------------

NACKT_AUS="$ARBEIT/nackt.txt"
# SIGUSR1 makes it print its frame count so far; the line comes with its next
# loop turn, at most one frame interval later.
# Prints "N S": the count and the program's own clock.
zaehlen() {
  local n _
  n=$(grep -c '^frames: .* at ' "$NACKT_AUS" || true)
  kill -USR1 "$PID"
  for _ in $(seq 100); do
    (($(grep -c '^frames: .* at ' "$NACKT_AUS" || true) > n)) && break
    sleep 0.01
  done
  grep '^frames: .* at ' "$NACKT_AUS" | tail -n 1 | awk '{ print $2, $4 }'
}
frames_vorher() { read -r FRAMES0 ZEIT0 < <(zaehlen); }
frames_nachher() { read -r FRAMES1 ZEIT1 < <(zaehlen); }

nackt_messen() {
  "$nackt" "$frame_us" >"$NACKT_AUS" 2>>"$FEHLERAUSGABE" &
  PID=$!
  warte_auf_fenster Nackt "the bare program"
  sleep "$settle"
  messen frames_vorher frames_nachher
  nackt_t=$CPU_T nackt_x=$X_T nackt_ns=$CPU_NS
  nackt_frames=$((FRAMES1 - FRAMES0))
  nackt_fps=$(awk -v f="$nackt_frames" -v a="$ZEIT0" -v b="$ZEIT1" 'BEGIN { print f / (b - a) }')
  kill -TERM "$PID"
  wait "$PID" || fehler "the bare program failed"
  PID=""
  grep -q '^frames: .* in ' "$NACKT_AUS" || fehler "the bare program did not print its frame count"
  ((nackt_t > 0)) || fehler "the bare program used no measurable CPU: no ratio"
}

# --- Rounds and result ---------------------------------------------------------------------------

echo "frame interval: $frame_us us; $dauer s measured after $settle s settling; CPU in % of one core (ticks of 1/$hz s)"
quotienten=()
for ((runde = 1; runde <= runden; ++runde)); do
  spiel_messen
  nackt_messen
  spiel_p=$(prozent "$spiel_t" "$spiel_ns")
  nackt_p=$(prozent "$nackt_t" "$nackt_ns")
  ((runden == 1)) || echo "round $runde:"
  printf "game (playing):  %6s %%  (%d ticks in %.1f s; %d games began)\n" \
    "$spiel_p" "$spiel_t" "$(awk -v ns="$spiel_ns" 'BEGIN { print ns / 1e9 }')" "$spiel_spiele"
  printf "bare (nackt):    %6s %%  (%d ticks in %.1f s; %d frames, %.1f a second)\n" \
    "$nackt_p" "$nackt_t" "$(awk -v ns="$nackt_ns" 'BEGIN { print ns / 1e9 }')" "$nackt_frames" "$nackt_fps"
  if [[ -n "$xserver" ]]; then
    echo "X server beside them: $(prozent "$spiel_x" "$spiel_ns") % (game), $(prozent "$nackt_x" "$nackt_ns") % (bare)"
  fi
  quotient=$(awk -v a="$spiel_t" -v an="$spiel_ns" -v b="$nackt_t" -v bn="$nackt_ns" \
    'BEGIN { printf "%.2f", (a / an) / (b / bn) }')
  quotienten+=("$quotient")
  echo "ratio: ${quotient}x"
done
if ((runden > 1)); then
  printf '%s\n' "${quotienten[@]}" | sort -n | awk '
    { q[NR] = $1 }
    END {
      median = NR % 2 ? q[(NR + 1) / 2] : (q[NR / 2] + q[NR / 2 + 1]) / 2
      printf "median ratio over %d rounds: %.2fx (lowest %.2fx, highest %.2fx)\n", NR, median, q[1], q[NR]
    }'
fi
