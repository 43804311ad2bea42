#!/usr/bin/env bash
# examples/gruss in the real window: the framed greeting on the board and the
# clock running in the toolbar. Leaves its picture in BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel gruss

gruss() {
  # The frame's top-left corner at (148, 238) and the "H" at (158, 246).
  gleicher_ausschnitt 148 238 \
    "################" \
    "#..............." \
    "#..............." \
    "#..............." \
    "#..............." \
    "#..............." \
    "#..............." \
    "#..............." \
    "#.........#....#" \
    "#.........#....#" \
    "#.........######" \
    "#.........#....#"
}
warte_auf_bild gruss

# The clock label (left end of the toolbar) changes within two seconds.
uhr() { convert "$ARBEIT/bild.png" -crop 60x30+0+512 +repage "$ARBEIT/$1.png"; }
uhr uhr_vorher
_uhr_anders() {
  bildschirmfoto
  uhr uhr_jetzt
  [[ "$(compare -metric AE "$ARBEIT/uhr_vorher.png" "$ARBEIT/uhr_jetzt.png" null: 2>&1 || true)" != 0 ]]
}
binnen 3 _uhr_anders || fehler "the clock label did not change within 3 s"
bild_ablegen gruss
echo "ok"
