#!/usr/bin/env bash
# Keys reach the test program's key listener by name. With nothing focused (at
# start) a held key repeats; after a click on the board it arrives once per
# press, chords included; while the zoom entry has the focus, no key reaches
# the listener.
source "$(dirname "$0")/lib.sh" "$1"
starte_pruefling

tasten() { grep '^Taste: ' "$AUSGABE" | sed 's/^Taste: //' | tr '\n' ' ' || true; }

# Waits until every key sent so far has been handled: keys arrive in order,
# so once the sentinel F12 (which reaches the listener with nothing or the
# board focused) is printed, so is everything before it.
abwarten() {
  local n
  n=$(zaehle_zeilen "Taste: F12")
  xdotool key F12
  warte_auf_zeile "Taste: F12" $((n + 1))
}

# A held key is let go once the server has evidently repeated it (a second
# client hears the repeats), so the checks do not depend on the server's
# repeat delay or a loaded machine. Quick repeats keep the test short.
tastenwiederholung 100 30
mithoeren
# Holds Right until the window has been sent $1 presses of it (the first and
# its repeats), then lets go.
rechts_halten() {
  marke
  taste_halten Right
  warte_auf_gehoert Right "$1" "the display did not repeat a held key"
  taste_loslassen Right
}

# --- Nothing focused: the typed-key hook ---------------------------------------------------------
# Shift alone is a key too; Shift with a letter does not change its name;
# Control chords (and Control itself) are shortcuts and never arrive.
xdotool key --delay 60 Left a F1 5 KP_5 shift+b comma KP_Add Escape Prior ctrl+a x
warte_auf_zeile "Taste: X"
erwartet="Left A F1 5 5 LeftShift B , + Escape Prior X "
[[ "$(tasten)" == "$erwartet" ]] || fehler "keys: expected '$erwartet', got '$(tasten)'"

# A held key repeats while nothing has the focus: each press the server
# sends reaches the listener.
vorher=$(zaehle_zeilen "Taste: Right")
rechts_halten 3
abwarten
wiederholt=$(($(zaehle_zeilen "Taste: Right") - vorher))
((wiederholt >= 3)) || fehler "a held key, sent 3 times or more, arrived $wiederholt times with nothing focused (auto-repeat expected)"

# --- The board focused: once per press ------------------------------------------------------------
# Pointer and key events reach the window in the order they were made: the
# keys after this click find the board focused.
klick 300 300  # an empty spot of the board
vorher=$(zaehle_zeilen "Taste: Right")
rechts_halten 3
xdotool key ctrl+a
warte_auf_zeile "Taste: LeftControl"
warte_auf_zeile "Taste: A" 2
[[ $(($(zaehle_zeilen "Taste: Right") - vorher)) == 1 ]] ||
  fehler "a held key, sent 3 times or more, arrived $(($(zaehle_zeilen "Taste: Right") - vorher)) times with the board focused (once expected)"

# --- Tab moves the focus: board -> entry -> board ---------------------------------------------
xdotool key Tab
xdotool type 3
warte_auf_zeile "Zoom: 3.0"
xdotool key Tab
xdotool key Up
warte_auf_zeile "Taste: Up"
grep -q '^Taste: Tab$' "$AUSGABE" || fehler "with the board focused, Tab did not reach the listener before moving on"

# --- The zoom entry focused: it takes the keys ----------------------------------------------------
klick 372 530
anzahl=$(grep -c '^Taste: ' "$AUSGABE")
xdotool key --delay 60 Left Right Up
# Back to the board: the next key arrives again.
klick 300 300
xdotool key Down
warte_auf_zeile "Taste: Down"
[[ $(grep -c '^Taste: ' "$AUSGABE") == $((anzahl + 1)) ]] || fehler "keys typed into the entry reached the listener"
echo "ok"
