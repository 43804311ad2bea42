#!/usr/bin/env bash
# Closing the window through the window manager (its close request, and once
# its Alt+F4 binding) ends the process within one second with exit code 0: when it is idle, and in the middle of its work (the
# ball rolling, the clock running, a drag under way).
source "$(dirname "$0")/lib.sh" "$1"

pruefe_ende() {
  local was="$1"
  schliessen_und_messen "${2:-}"
  [[ "$ENDE_RC" == 0 ]] || fehler "$was: exit code $ENDE_RC"
  ((ENDE_MS <= 1000 * ZEITFAKTOR)) || fehler "$was: the process ended ${ENDE_MS} ms after the close request"
  echo "$was: exit code 0 after ${ENDE_MS} ms"
}

# Once by the window manager's key binding, as a user closes it.
alt_f4_gebunden
starte_pruefling
pruefe_ende "idle, by Alt+F4" alt+F4

starte_pruefling
pruefe_ende "idle"

starte_pruefling
xdotool key space
warte_auf_zeile "Taste: Space"
# The ball (radius 8, at x 10) has left its place: pixel 2 of its row is white.
rollt() { [[ "$(pixel 2 420)" == "." ]]; }
warte_auf_bild rollt
pruefe_ende "while the ball rolls"

# Close while a button is held in a drag: the release never comes.
starte_pruefling
xdotool key space
ziehen --halten 50 50 60 60 70 70
warte_auf_zeile "Verschoben: kasten 40 40"
pruefe_ende "during a drag"
xdotool mouseup 1
echo "ok"
