#!/usr/bin/env bash
# A run function that throws: one line on standard error says so at once, the
# window stays with what was drawn and still answers taps, and when the user
# closes it the process ends with exit code 1.
source "$(dirname "$0")/lib.sh" "$1"

# Waits up to 5 s (times ZEITFAKTOR) until the program has written the line
# $1 on standard error.
warte_auf_fehlerzeile() {
  binnen 5 _fehlerzeile_da "$1" || fehler "the program did not write '$1' on standard error"
}
_fehlerzeile_da() {
  grep -Fxq -- "$1" "$FEHLERAUSGABE" 2>/dev/null && return 0
  kill -0 "$PID" 2>/dev/null || fehler "the program ended before it wrote '$1' on standard error"
  return 1
}

# The box "kasten" (40, 40, 60 x 40) as drawn: its top-left corner.
_kasten_da() { gleicher_ausschnitt 38 38 "....." "....." "..###" "..#.." "..#.."; }

starte_pruefling wirft
warte_auf_fehlerzeile "Pixeltafel: the run function threw (absichtlich)"
(($(grep -c 'Pixeltafel: the run function threw' "$FEHLERAUSGABE") == 1)) || fehler "the throw was reported more than once"

# The window is still there, shows the board as drawn and delivers taps.
xdotool search --onlyvisible --pid "$PID" --name '^Pixeltafel$' >/dev/null || fehler "the window went with the throw"
warte_auf_bild _kasten_da
klick 60 60
warte_auf_zeile "Angeklickt: kasten 40 40"
kill -0 "$PID" 2>/dev/null || fehler "the program ended before its window was closed"

# Closed by the user (the window manager's close request): exit code 1.
schliessen_und_messen
[[ "$ENDE_RC" == 1 ]] || fehler "exit code $ENDE_RC after closing, expected 1"
echo "ok: reported, window kept, exit code 1 after closing"
