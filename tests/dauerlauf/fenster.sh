#!/usr/bin/env bash
# The long run in a real window: the game played with random input (keys,
# taps on the board, wheel steps) for MINUTES, its resources sampled all the
# while, then the window closed. Runs the Windows build's game under Wine
# when PIXELTAFEL_EMULATOR names it (lib.sh), as scripts/dauerlauf.sh does.
#
#   bash fenster.sh BUILD-DIR MINUTES CSV-FILE [SEED]
#
# Each sample (a line of CSV-FILE) holds the seconds since the start, the
# process's resident memory (kB), its threads, its open file descriptors and
# its live OpenGL objects (glzaehler.c, preloaded). auswertung.py prints the
# start, middle and end and fails the run when anything grew between the
# middle and the end beyond its bound. The close must end the process with
# exit code 0 within the close bound, and no crash or sanitizer report may
# appear (lib.sh).
source "$(dirname "$0")/../gui/lib.sh" "$1"
hier=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
minuten="${2:?usage: fenster.sh BUILD-DIR MINUTES CSV-FILE [SEED]}"
csv="${3:?usage: fenster.sh BUILD-DIR MINUTES CSV-FILE [SEED]}"
saat="${4:-$(date +%s)}"
echo "seed $saat (give it as the fourth argument to replay the same input)"
RANDOM=$saat

cc -shared -fPIC -O2 -o "$ARBEIT/glzaehler.so" "$hier/glzaehler.c" -ldl -lpthread ||
  fehler "the OpenGL object counter does not build"
export PIXELTAFEL_GLZAEHLER="$ARBEIT"
_emulator=(env "LD_PRELOAD=$ARBEIT/glzaehler.so" "${_emulator[@]}")

starte_programm "$BUILD/game/fasshupf"
glpid=$PID

# One sample: seconds, resident kB, threads, descriptors, GL objects.
probe() {
  local rss threads fds gl
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$PID/status")
  threads=$(awk '/^Threads:/ { print $2 }' "/proc/$PID/status")
  fds=$(find "/proc/$PID/fd" -mindepth 1 -maxdepth 1 | wc -l)
  gl=$(od -An -t d8 -v "$ARBEIT/gl.$glpid" 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /,/g')
  echo "$1,$rss,$threads,$fds,${gl:-,,,,,,}"
}

# Random input for about a second: keys the game answers (and some it does
# not), taps on the board (they jump, or press "Neues Spiel"), and wheel steps
# over the board, the zoom kept within two steps of its start so that the
# window stays on the screen. Never the toolbar: a tap there would give the
# zoom entry the keys.
rad=0
eingabe() {
  local befehle=() i wahl
  for i in 1 2 3 4 5 6; do
    wahl=$((RANDOM % 100))
    if ((wahl < 70)); then
      local tasten=(Left Right Left Right Up space Down a Return)
      befehle+=(key "${tasten[RANDOM % ${#tasten[@]}]}")
    elif ((wahl < 85)); then
      befehle+=(mousemove --window "$WID" $((4 + RANDOM % 400)) $((4 + RANDOM % 480)) click 1)
    else
      local schritt=$((RANDOM % 2 ? 1 : -1))
      ((rad + schritt > 2 || rad + schritt < -2)) && schritt=$((-schritt))
      rad=$((rad + schritt))
      befehle+=(mousemove --window "$WID" $((4 + RANDOM % 400)) $((4 + RANDOM % 480))
        click $((schritt > 0 ? 4 : 5)))
    fi
    befehle+=(sleep 0.15)
  done
  xdotool "${befehle[@]}" >/dev/null 2>&1 || true
}

dauer=$((minuten * 60))
# About sixty samples a run, at most one every two seconds.
abstand=$((dauer / 60 > 2 ? dauer / 60 : 2))
echo "sekunden,rss_kb,threads,fds,gl_texturen,gl_puffer,gl_vaos,gl_framebuffer,gl_renderbuffer,gl_shader,gl_programme" >"$csv"
start=$SECONDS
naechste=0
while :; do
  jetzt=$((SECONDS - start))
  kill -0 "$PID" 2>/dev/null || fehler "the game ended by itself after $jetzt s"
  if ((jetzt >= naechste)); then
    probe "$jetzt" >>"$csv"
    naechste=$((naechste + abstand))
  fi
  ((jetzt >= dauer)) && break
  eingabe
done

# Release whatever the input left held, then close as a user does.
xdotool keyup Left keyup Right keyup Up keyup space mouseup 1 >/dev/null 2>&1 || true
schliessen_und_messen
[[ "$ENDE_RC" == 0 ]] || fehler "exit code $ENDE_RC after closing the window"
((ENDE_MS <= 1000 * ZEITFAKTOR)) ||
  fehler "the game took $ENDE_MS ms to end after the window was closed (bound $((1000 * ZEITFAKTOR)) ms)"
echo "closed after $ENDE_MS ms, exit code 0; $(grep -c "^ faesser:" "$AUSGABE" || true) games played"
python3 "$hier/auswertung.py" "$csv"
