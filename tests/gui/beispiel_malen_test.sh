#!/usr/bin/env bash
# examples/malen in the real window: dragging the pen leaves its trail, and
# Space starts a new page. Leaves its picture in BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel malen

# The pen: a circle of radius 3 centred on (200, 250).
stift_in_der_mitte() { gleicher_ausschnitt 197 247 "..###.." ".#...#." "#.....#" "#.....#" "#.....#" ".#...#." "..###.."; }
warte_auf_bild stift_in_der_mitte

# A zigzag, ending in a stroke to the right. The drag starts at the first
# move, one cell right of and below the centre, so the pen's centre follows
# the pointer one cell up and left of it.
ziehen 200 250 201 251 101 151 151 351 201 151 251 351 331 351
gemalt() {
  # The last stroke, from (250, 350) into the pen, now centred on (330, 350);
  # the pen is gone from the middle.
  gleicher_ausschnitt 325 346 \
    "........." \
    "....###.." \
    "...#...#." \
    "..#.....#" \
    "######..#" \
    "..#.....#" \
    "...#...#." \
    "....###.." \
    "........." &&
    gleicher_ausschnitt 250 350 "$(reihe '#' 75)" &&
    ! LEISE=1 stift_in_der_mitte
}
warte_auf_bild gemalt
bild_ablegen malen

xdotool key space
leer() { stift_in_der_mitte && gleicher_ausschnitt 250 350 "$(reihe . 75)"; }
warte_auf_bild leer
echo "ok"
