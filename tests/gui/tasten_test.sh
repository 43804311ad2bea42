#!/usr/bin/env bash
# Keys reach the test program's key listener by name. With nothing focused (at
# start) a held key repeats; after a click on the board it arrives once per
# press, chords included; while the zoom entry has the focus, no key reaches
# the listener.
source "$(dirname "$0")/lib.sh" "$1"
starte_pruefling

tasten() { grep '^Taste: ' "$AUSGABE" | sed 's/^Taste: //' | tr '\n' ' ' || true; }

# --- Nothing focused: the typed-key hook ---------------------------------------------------------
# Shift alone is a key too; Shift with a letter does not change its name;
# Control chords (and Control itself) are shortcuts and never arrive.
xdotool key --delay 60 Left a F1 5 KP_5 shift+b comma KP_Add Escape Prior ctrl+a x
warte_auf_zeile "Taste: X"
erwartet="Left A F1 5 5 LeftShift B , + Escape Prior X "
[[ "$(tasten)" == "$erwartet" ]] || fehler "keys: expected '$erwartet', got '$(tasten)'"

# A held key repeats while nothing has the focus.
vorher=$(zaehle_zeilen "Taste: Right")
xdotool keydown Right sleep 1.2 keyup Right
sleep 0.3
wiederholt=$(($(zaehle_zeilen "Taste: Right") - vorher))
((wiederholt >= 3)) || fehler "a held key arrived $wiederholt times with nothing focused (auto-repeat expected)"

# --- The board focused: once per press ------------------------------------------------------------
klick 300 300  # an empty spot of the board
sleep 0.2
vorher=$(zaehle_zeilen "Taste: Right")
xdotool keydown Right sleep 1.2 keyup Right
xdotool key ctrl+a
warte_auf_zeile "Taste: LeftControl"
warte_auf_zeile "Taste: A" 2
sleep 0.2
[[ $(($(zaehle_zeilen "Taste: Right") - vorher)) == 1 ]] ||
  fehler "a held key arrived $(($(zaehle_zeilen "Taste: Right") - vorher)) times with the board focused (once expected)"

# --- Tab moves the focus: board -> entry -> board ---------------------------------------------
xdotool key Tab
sleep 0.2
xdotool type 3
warte_auf_zeile "Zoom: 3.0"
xdotool key Tab
sleep 0.2
xdotool key Up
warte_auf_zeile "Taste: Up"
grep -q '^Taste: Tab$' "$AUSGABE" || fehler "with the board focused, Tab did not reach the listener before moving on"

# --- The zoom entry focused: it takes the keys ----------------------------------------------------
klick 372 530
sleep 0.2
anzahl=$(grep -c '^Taste: ' "$AUSGABE")
xdotool key --delay 60 Left Right Up
# Back to the board: the next key arrives again.
klick 300 300
sleep 0.2
xdotool key Down
warte_auf_zeile "Taste: Down"
[[ $(grep -c '^Taste: ' "$AUSGABE") == $((anzahl + 1)) ]] || fehler "keys typed into the entry reached the listener"
echo "ok"
