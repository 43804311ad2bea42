#!/usr/bin/env bash
# examples/formen in the real window: the box follows a drag, the circle
# stays in the target where it is dropped. Leaves its picture in
# BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel formen

# Each drag starts one cell beside its press point, which fixes the grab
# offset. The circle first, from (40, 300) into the target, its corner at
# (280, 320): let go anywhere else, it would jump back at its release.
ziehen 60 320 61 321 301 341
# Then the box, from (40, 40) to (70, 120). Its moves reach the board after
# the circle's release, so once the box shows moved, the circle's release
# has been handled: the circle must show where it was dropped.
ziehen 50 50 51 51 81 131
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
