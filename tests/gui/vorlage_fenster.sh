#!/usr/bin/env bash
# The template's program (examples/vorlage) in a real window, as a learner
# built it from an installed kit: the window bears the program's title, the
# box stands under the greeting, the dot runs, a key and a tap reach the
# program's listeners (their lines on stdout), and closing the window ends it
# with exit code 0. The Windows kit's test runs it under Wine
# (PIXELTAFEL_EMULATOR).
#   bash vorlage_fenster.sh BUILD-DIR PROGRAM
source "$(dirname "$0")/lib.sh" "$1"
FENSTERTITEL="Mein Programm"
starte_programm "$2"

# The box's corners: (150, 220) top left, (250, 260) bottom right (a
# rectangle 100 wide spans 101 cells).
kasten() {
  gleicher_ausschnitt 148 218 \
    "....." \
    "....." \
    "..###" \
    "..#.." \
    "..#.." || return 1
  gleicher_ausschnitt 248 258 \
    "..#.." \
    "..#.." \
    "###.." \
    "....." \
    "....."
}
warte_auf_bild kasten

# The greeting's letters in the rows 192 to 197, above the box.
gruss() { ausschnitt 170 190 60 10 | grep '#' >/dev/null; }
warte_auf_bild gruss

# The dot in row 280 moves: the run function's pauses pass.
punkt_x() { ausschnitt 0 280 400 1 | awk '{ print index(substr($0, 141, 120), "#") + 139 }'; }
bildschirmfoto
erst=$(punkt_x)
((erst >= 150 && erst <= 250)) || fehler "no dot in row 280 between the columns 150 and 250 (row: $(ausschnitt 140 280 120 1))"
weiter() { [[ "$(punkt_x)" != "$erst" ]]; }
warte_auf_bild weiter

xdotool key space
warte_auf_zeile "Taste Space" 1 "the key Space did not reach the program's key listener"
klick 200 240
warte_auf_zeile "getippt 1" 1 "a tap on the box did not reach its listener"

schliessen_und_messen
[[ "$ENDE_RC" == 0 ]] || fehler "exit code $ENDE_RC after closing the window"
echo "ok (closed after ${ENDE_MS} ms)"
