#!/usr/bin/env bash
# A drag moves the test program's rectangle by the pointer's offset: its listener
# agrees to every step, the drag end reports the final position, and the tap
# that follows the drag end is swallowed.
source "$(dirname "$0")/lib.sh" "$1"
starte_pruefling

# The rectangle "kasten" is at (40, 40), 60 x 40. Press inside it; the drag
# starts with the first move (51, 51), which fixes the grab offset; from there
# the pointer goes 30 right and 20 down.
ziehen 50 50 51 51 61 58 71 64 81 71
warte_auf_zeile "Losgelassen: kasten 70 60"

# Start, moves and end, in this order, and nothing after the end: the tap
# that follows it reaches no listener.
grep -E '^(Angeklickt|Verschoben|Losgelassen):' "$AUSGABE" >"$ARBEIT/maus.txt"
[[ "$(head -n 1 "$ARBEIT/maus.txt")" == "Angeklickt: kasten 40 40" ]] || fehler "the drag did not start at (40, 40)"
[[ "$(tail -n 1 "$ARBEIT/maus.txt")" == "Losgelassen: kasten 70 60" ]] || fehler "the drag end is not the last call"
[[ $(grep -c '^Verschoben: kasten' "$ARBEIT/maus.txt") -ge 3 ]] || fehler "fewer drag moves than pointer moves"

verschoben() {
  # New corner at (70, 60); the old corner (40, 40) is white again.
  gleicher_ausschnitt 68 58 \
    "......." \
    "......." \
    "..#####" \
    "..#...." &&
    gleicher_ausschnitt 38 38 "....." "....." "....."
}
warte_auf_bild verschoben

# A tap on the moved rectangle now reaches its listener again.
klick 90 80
warte_auf_zeile "Losgelassen: kasten 70 60" 2
[[ "$(zaehle_zeilen "Angeklickt: kasten 70 60")" == 1 ]] || fehler "the tap after the drag did not reach the listener"
echo "ok"
