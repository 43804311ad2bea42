#!/usr/bin/env bash
# Closing the window through the window manager ends the process within one
# second with exit code 0: when it is idle, and in the middle of its work (the
# ball rolling, the clock running, a drag under way).
source "$(dirname "$0")/lib.sh" "$1"

pruefe_ende() {
  local was="$1"
  schliessen_und_messen
  [[ "$ENDE_RC" == 0 ]] || fehler "$was: exit code $ENDE_RC"
  ((ENDE_MS <= 1000)) || fehler "$was: the process ended ${ENDE_MS} ms after the close request"
  echo "$was: exit code 0 after ${ENDE_MS} ms"
}

starte_pruefling
pruefe_ende "idle"

starte_pruefling
xdotool key space
warte_auf_zeile "Taste: Space"
sleep 0.5
pruefe_ende "while the ball rolls"

# Close while a button is held in a drag: the release never comes.
starte_pruefling
xdotool key space
xdotool mousemove --window "$WID" 50 50 mousedown 1 sleep 0.1 mousemove --window "$WID" 60 60 sleep 0.1 \
  mousemove --window "$WID" 70 70
warte_auf_zeile "Verschoben: kasten 40 40"
pruefe_ende "during a drag"
xdotool mouseup 1
echo "ok"
