#!/usr/bin/env bash
# The CPU use of the game while it plays, against a yardstick measured in the
# same run: the bare program (bench/nackt) that at the same frame rate only
# uploads an image of the board's size, draws it and swaps, which is the least
# any program showing a changing board of this size on this display must do.
# Both run on the same display (its own Xvfb and window manager when there is
# no display; Mesa's software OpenGL), one after the other. For each it reads
# the time every thread of the process ran (the GL driver's included), in
# nanoseconds, over the same number of seconds after a settling time
# (bench/faeden.sh), and prints the share of one core, where it went by
# thread, and the ratio game / bare.
#
#   bench/frame_cpu.sh BUILD-DIR [seconds] [rounds]
#
# With several rounds (default 1) the two are measured in turns, each started
# afresh, and the result is the median of the rounds' ratios, with each
# thread's median share beside it: one ten-second reading of either moves by
# a few hundredths from run to run on this kind of machine, more when other
# work shares it; the load average is printed with each round.
#
# The threads: the window loop (the program's main thread, which in the game
# also makes the board's image), Mesa's drawing threads (llvmpipe), and in the
# game the library's named threads: the UI event thread, the user task (the
# game's tick) and the clock task. What is left (Mesa's and GLFW's helpers) is
# "other".
#
# The game: fasshupf, started with Space. Nobody jumps, so a barrel soon hits
# the runner and the game ends; a key every 200 ms ("Down", which does nothing
# while a game runs) starts the next one at once, so the board keeps moving.
# The bare program runs at the game's frame interval (16 ms).
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/../tests/gui/lib.sh" "${1:?usage: bench/frame_cpu.sh BUILD-DIR [seconds] [rounds]}"
source "$hier/faeden.sh"
dauer="${2:-10}"
runden="${3:-1}"
settle=3
frame_us=16000

nackt="$BUILD/bench/nackt_bench"
[[ -x "$BUILD/game/fasshupf" ]] || fehler "no game at $BUILD/game/fasshupf"
[[ -x "$nackt" ]] || fehler "no bare program at $nackt (target nackt_bench)"

# The X server, when this script started it: its share is shown beside each
# program's, since presenting every frame is work on its side too.
xserver=""
for p in "${ANZEIGE_PIDS[@]}"; do
  [[ "$(cat "/proc/$p/comm" 2>/dev/null)" == Xvfb ]] && xserver=$p
done

# Measures process $PID (and the X server) over $dauer seconds into
# $ARBEIT/$3.faeden (and .x). Runs $1 at the start and $2 at the end, right
# beside the readings (for counters). Sets CPU_NS (all threads), X_NS and
# WAND_NS (the span).
messen() {
  local vorher="${1:-true}" nachher="${2:-true}" name="$3" xmesser=""
  "$vorher"
  if [[ -n "$xserver" ]]; then
    faeden_messen "$xserver" "$dauer" "$ARBEIT/$name.x" &
    xmesser=$!
  fi
  faeden_messen "$PID" "$dauer" "$ARBEIT/$name.faeden"
  WAND_NS=$FAEDEN_NS
  [[ -n "$xmesser" ]] && wait "$xmesser"
  "$nachher"
  CPU_NS=$(faeden_summe "$ARBEIT/$name.faeden")
  X_NS=0
  [[ -n "$xserver" ]] && X_NS=$(faeden_summe "$ARBEIT/$name.x")
  return 0
}

# The threads of a measurement ($1: its file, $2: the process id) summed by
# role, one "ROLE NS" line each.
ROLLEN="main llvmpipe ui nutzer uhr andere"
rollen() {
  awk -v pid="$2" '
    {
      r = "andere"
      if ($1 == pid) r = "main"
      else if ($2 ~ /^llvmpipe/) r = "llvmpipe"
      else if ($2 == "tafel-ui") r = "ui"
      else if ($2 == "tafel-nutzer") r = "nutzer"
      else if ($2 == "tafel-uhr") r = "uhr"
      s[r] += $3
    }
    END { for (r in s) print r, s[r] }' "$1"
}
rolle_text() {
  case "$1" in
    main) echo "window loop (main thread)" ;;
    llvmpipe) echo "Mesa drawing (llvmpipe-*)" ;;
    ui) echo "UI event thread" ;;
    nutzer) echo "user task (the game's tick)" ;;
    uhr) echo "clock task" ;;
    andere) echo "other (Mesa's, GLFW's)" ;;
  esac
}

# "N frames (F a second), U us a frame" for $1 ns of CPU, $2 frames in $3 ns.
je_frame() {
  awk -v t="$1" -v f="$2" -v ns="$3" 'BEGIN {
    if (f > 0) printf "%5d frames (%.1f a second), %4.0f us a frame", f, f / (ns / 1e9), t / f / 1000
    else printf "frames not counted"
  }'
}

prozent() { awk -v t="$1" -v ns="$2" 'BEGIN { printf "%.2f", 100 * t / ns }'; }

beenden() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=""
}

# --- Frames ----------------------------------------------------------------------------------

# The frames each program shows are counted from outside (bench/nackt/
# bildzaehler.cpp, loaded into it): the same count for both, whatever they
# count themselves. It is started through the test helpers' runner prefix,
# which is the place for a command in front of the program.
zaehler="$BUILD/bench/libbildzaehler.so"
[[ -e "$zaehler" ]] || fehler "no frame counter at $zaehler (target bildzaehler)"
# The count in file $1 (0 before the program's first frame).
bilder() { od -An -t u8 -N 8 "$1" 2>/dev/null | tr -d ' ' || true; }

# --- (a) The game, playing -------------------------------------------------------------------

# Each game begins with a line " faesser: ..." on the game's output.
spiele() { grep -c '^ faesser:' "$AUSGABE" || true; }
spiele_vorher() {
  SPIELE0=$(spiele)
  BILDER0=$(bilder "$ARBEIT/spiel.bilder")
}
spiele_nachher() {
  SPIELE1=$(spiele)
  BILDER1=$(bilder "$ARBEIT/spiel.bilder")
}

# The game times its drawing at the start and sets its tick from it (the
# line "Zeit: P": a pause of P ms, a tick of P + 10 ms). Started while other
# work held the machine up, it ticks slower than the frames come, paints
# fewer of them and so costs less: such a start is made again, up to three
# times, so that the game is measured as it plays on a quiet machine; the
# third is measured as it is (its tick is printed with the round).
spiel_starten() {
  local versuch pause
  for versuch in 1 2 3; do
    rm -f "$ARBEIT/spiel.bilder"
    local _emulator=(env "LD_PRELOAD=$zaehler" "PIXELTAFEL_BILDZAEHLER=$ARBEIT/spiel.bilder")
    starte_programm "$BUILD/game/fasshupf"
    xdotool key --clearmodifiers space
    warte_auf_zeile "Spielstart"
    pause=$(awk '/^Zeit: / { print $2; exit }' "$AUSGABE")
    spiel_takt=$((pause + 10))
    ((spiel_takt * 1000 > frame_us && versuch < 3)) || return 0
    echo "(the game calibrated a tick of $spiel_takt ms, slower than a frame: started again)"
    beenden
  done
}

spiel_messen() {
  spiel_starten
  # One xdotool for all the keys (its --delay is the pause between
  # keystrokes), more of them than the settling and measuring take.
  local runter tasten
  mapfile -t runter < <(yes Down | head -n $(((settle + dauer + 10) * 5)))
  xdotool key --delay 200 "${runter[@]}" >/dev/null 2>&1 &
  tasten=$!
  BEGLEITER+=("$tasten")
  sleep "$settle"
  spiel_pid=$PID
  messen spiele_vorher spiele_nachher spiel
  spiel_t=$CPU_NS spiel_x=$X_NS spiel_ns=$WAND_NS
  spiel_spiele=$((SPIELE1 - SPIELE0))
  spiel_frames=$((BILDER1 - BILDER0))
  kill "$tasten" 2>/dev/null || true
  wait "$tasten" 2>/dev/null || true
  beenden
  ((spiel_spiele > 0)) || fehler "no game began while measuring: the game did not play"
}

# --- (b) The bare program at the same frame rate ----------------------------------------------

frames_vorher() { BILDER0=$(bilder "$ARBEIT/nackt.bilder"); }
frames_nachher() { BILDER1=$(bilder "$ARBEIT/nackt.bilder"); }

nackt_messen() {
  rm -f "$ARBEIT/nackt.bilder"
  env "LD_PRELOAD=$zaehler" "PIXELTAFEL_BILDZAEHLER=$ARBEIT/nackt.bilder" \
    "$nackt" "$frame_us" >"$ARBEIT/nackt.txt" 2>>"$FEHLERAUSGABE" &
  PID=$!
  warte_auf_fenster Nackt "the bare program"
  sleep "$settle"
  nackt_pid=$PID
  messen frames_vorher frames_nachher nackt
  nackt_t=$CPU_NS nackt_x=$X_NS nackt_ns=$WAND_NS
  nackt_frames=$((BILDER1 - BILDER0))
  kill -TERM "$PID"
  wait "$PID" || fehler "the bare program failed"
  PID=""
  ((nackt_t > 0)) || fehler "the bare program used no measurable CPU: no ratio"
}

# --- Rounds and result ---------------------------------------------------------------------------

echo "frame interval: $frame_us us; $dauer s measured after $settle s settling; CPU in % of one core"
quotienten=()
je_quotienten=()
: >"$ARBEIT/anteile"  # "ROUND PROGRAM ROLE PERCENT" of every round
for ((runde = 1; runde <= runden; ++runde)); do
  last=$(cut -d' ' -f1-3 /proc/loadavg)
  spiel_messen
  nackt_messen
  spiel_p=$(prozent "$spiel_t" "$spiel_ns")
  nackt_p=$(prozent "$nackt_t" "$nackt_ns")
  ((runden == 1)) || echo "round $runde (load average before it: $last):"
  ((runden > 1)) || echo "load average before the run: $last"
  printf "game (playing):  %6s %%  %s  (%.1f s; %d games began; its tick %d ms)\n" \
    "$spiel_p" "$(je_frame "$spiel_t" "$spiel_frames" "$spiel_ns")" \
    "$(awk -v ns="$spiel_ns" 'BEGIN { print ns / 1e9 }')" "$spiel_spiele" "$spiel_takt"
  printf "bare (nackt):    %6s %%  %s  (%.1f s)\n" \
    "$nackt_p" "$(je_frame "$nackt_t" "$nackt_frames" "$nackt_ns")" "$(awk -v ns="$nackt_ns" 'BEGIN { print ns / 1e9 }')"
  declare -A spiel_r=() nackt_r=()
  while read -r r ns; do spiel_r[$r]=$ns; done < <(rollen "$ARBEIT/spiel.faeden" "$spiel_pid")
  while read -r r ns; do nackt_r[$r]=$ns; done < <(rollen "$ARBEIT/nackt.faeden" "$nackt_pid")
  for r in $ROLLEN; do
    [[ -n "${spiel_r[$r]:-}${nackt_r[$r]:-}" ]] || continue
    a=$(prozent "${spiel_r[$r]:-0}" "$spiel_ns")
    b=$(prozent "${nackt_r[$r]:-0}" "$nackt_ns")
    printf "  %-30s %6s %%  %6s %%\n" "$(rolle_text "$r")" "$a" "$b"
    echo "$runde game $r $a" >>"$ARBEIT/anteile"
    echo "$runde bare $r $b" >>"$ARBEIT/anteile"
  done
  if [[ -n "$xserver" ]]; then
    xa=$(prozent "$spiel_x" "$spiel_ns")
    xb=$(prozent "$nackt_x" "$nackt_ns")
    echo "X server beside them: $xa % (game), $xb % (bare)"
    echo "$runde game x $xa" >>"$ARBEIT/anteile"
    echo "$runde bare x $xb" >>"$ARBEIT/anteile"
  fi
  quotient=$(awk -v a="$spiel_t" -v an="$spiel_ns" -v b="$nackt_t" -v bn="$nackt_ns" \
    'BEGIN { printf "%.2f", (a / an) / (b / bn) }')
  quotienten+=("$quotient")
  # The same per frame shown: apart from how many frames each drew.
  if ((spiel_frames > 0 && nackt_frames > 0)); then
    je=$(awk -v a="$spiel_t" -v af="$spiel_frames" -v b="$nackt_t" -v bf="$nackt_frames" \
      'BEGIN { printf "%.2f", (a / af) / (b / bf) }')
    je_quotienten+=("$je")
    echo "ratio: ${quotient}x (a frame: ${je}x)"
  else
    echo "ratio: ${quotient}x"
  fi
done
median() { sort -n | awk '{ q[NR] = $1 } END { print NR % 2 ? q[(NR + 1) / 2] : (q[NR / 2] + q[NR / 2 + 1]) / 2 }'; }
if ((runden > 1)); then
  echo "median share by thread over $runden rounds:            game     bare"
  for r in $ROLLEN x; do
    grep -q " $r " "$ARBEIT/anteile" || continue
    a=$(awk -v r="$r" '$2 == "game" && $3 == r { print $4 }' "$ARBEIT/anteile" | median)
    b=$(awk -v r="$r" '$2 == "bare" && $3 == r { print $4 }' "$ARBEIT/anteile" | median)
    if [[ "$r" == x ]]; then t="X server (beside them)"; else t=$(rolle_text "$r"); fi
    printf "  %-30s %6.2f %%  %6.2f %%\n" "$t" "${a:-0}" "${b:-0}"
  done
  spanne() {
    printf '%s\n' "$@" | sort -n | awk '
      { q[NR] = $1 }
      END {
        median = NR % 2 ? q[(NR + 1) / 2] : (q[NR / 2] + q[NR / 2 + 1]) / 2
        printf "%.2fx (lowest %.2fx, highest %.2fx)", median, q[1], q[NR]
      }'
  }
  echo "median ratio over $runden rounds: $(spanne "${quotienten[@]}")"
  ((${#je_quotienten[@]} == 0)) || echo "median ratio a frame: $(spanne "${je_quotienten[@]}")"
fi
echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
