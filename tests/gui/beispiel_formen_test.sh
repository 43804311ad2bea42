#!/usr/bin/env bash
# examples/formen in the real window: the box follows a drag, the circle
# stays in the target where it is dropped. Leaves its picture in
# BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel formen

ziehen() {
  xdotool mousemove --window "$WID" "$1" "$2" mousedown 1 sleep 0.1 \
    mousemove --window "$WID" $(($1 + 1)) $(($2 + 1)) sleep 0.1 \
    mousemove --window "$WID" "$3" "$4" sleep 0.1 \
    mouseup 1
  sleep 0.1
}
# The box from (40, 40) to (70, 120); the circle from (40, 300) into the
# target, its corner at (280, 320).
ziehen 50 50 81 131
ziehen 60 320 301 341
abgelegt() {
  gleicher_ausschnitt 68 118 "......." "......." "..#####" "..#...." &&
    gleicher_ausschnitt 38 38 "....." "....." "....." &&
    # The circle's top row: cells 296 to 304 (centre 300, radius 20).
    gleicher_ausschnitt 288 319 "...................." "........#########..." &&
    [[ "$(pixel 60 300)" == "." ]]
}
warte_auf_bild abgelegt
bild_ablegen formen
echo "ok"
