#!/usr/bin/env bash
# The zoom entry and the wheel: typing 2 gives 2 x 2 pixel cells and the entry
# text 2.0; three wheel notches away from the user, from zoom 1, give 0.7.
source "$(dirname "$0")/lib.sh" "$1"
starte_pruefling

# The entry sits at the right end of the toolbar (its last 64 + 4 pixels).
FELD_X=372
FELD_Y=530
# A crop of the entry's inner area (text only, no border).
feld_bild() { convert "$ARBEIT/bild.png" -crop 56x21+343+520 +repage "$ARBEIT/$1.png"; }
gleiche_bilder() { [[ "$(compare -metric AE "$ARBEIT/$1.png" "$ARBEIT/$2.png" null: 2>&1 || true)" == 0 ]]; }
# The entry's crop as $1 once it has settled: the board can show a new zoom a
# frame before the toolbar shows the entry's new text or its lost focus, so
# the crop is taken until two screenshots 0.1 s apart agree (for up to 5 s).
feld_ruhig() {
  local i
  feld_bild "$1"
  for i in $(seq 50); do
    sleep 0.1
    bildschirmfoto
    feld_bild "$1.neu"
    gleiche_bilder "$1" "$1.neu" && return 0
    mv "$ARBEIT/$1.neu.png" "$ARBEIT/$1.png"
  done
  fehler "the zoom entry kept changing for 5 s (last crops: $ARBEIT/$1*.png)"
}
# --- Typing 2 into the empty entry -------------------------------------------------------------
klick "$FELD_X" "$FELD_Y"
xdotool type --delay 50 2
warte_auf_zeile "Zoom: 2.0"

zoom2() {
  # Cell (0, 0) and the frame are 2 x 2 pixels; the rectangle's corner at
  # cell (40, 40) starts at pixel (80, 80).
  gleicher_ausschnitt 0 0 "$(reihe '#' 408)" "$(reihe '#' 408)" "##$(reihe . 406)" "##$(reihe . 406)" &&
    gleicher_ausschnitt 78 78 \
      "......." \
      "......." \
      "..#####" \
      "..#####" \
      "..##..." \
      "..##..." &&
    # Cells 200-203 fill pixels 400-407: the right frame line (cell 399) is
    # off screen, and so is the bottom one.
    gleicher_ausschnitt 396 300 "............" "............" &&
    gleicher_ausschnitt 0 506 "##.........."
}
# Leave the entry (a click on an empty spot of the board), so no cursor is
# drawn in it, then look.
klick 300 300
warte_auf_bild zoom2
feld_ruhig feld_getippt

# The entry reads 2.0: the same picture as when the wheel brings the zoom back
# to 2.0 through the handler's own text (1.9, then 2.0), and not that of 1.9.
zeiger 300 300
xdotool click 4
warte_auf_zeile "Zoom: 1.9"
# At 1.9 the rectangle's corner cell (40, 40) covers pixels 76 and 77.
zoom19() { gleicher_ausschnitt 74 75 "....." "..###" "..###" "..##."; }
warte_auf_bild zoom19
feld_ruhig feld_19
xdotool click 5
warte_auf_zeile "Zoom: 2.0" 2
warte_auf_bild zoom2
feld_ruhig feld_rad
gleiche_bilder feld_getippt feld_rad || fehler "after typing 2 the entry does not show 2.0 (compare $ARBEIT/feld_*.png)"
gleiche_bilder feld_getippt feld_19 && fehler "the entry shows the same text at zoom 1.9 and 2.0"

# --- Copy and paste through the clipboard -------------------------------------------------------
# Select all of "2.0" and copy it, type 1 over it (zoom 1.0), then paste the
# copy over everything: zoom 2.0 again.
klick "$FELD_X" "$FELD_Y"
xdotool key ctrl+a ctrl+c
xdotool type 1
warte_auf_zeile "Zoom: 1.0"
xdotool key ctrl+a ctrl+v
warte_auf_zeile "Zoom: 2.0" 3

# --- Three notches away from the user, from zoom 1 ----------------------------------------------
kill "$PID"
wait "$PID" 2>/dev/null || true
starte_pruefling
zeiger 300 300
for i in 1 2 3; do xdotool click 4; done
warte_auf_zeile "Zoom: 0.7"

zoom07() {
  # Pixel p shows cell p / 0.7: the rectangle's corner (40, 40) is at pixel
  # 28, its far edge (100) at pixel 70; the line at y 440 is pixel row 308 and
  # ends at pixel 279 (cell 398; cell 399 never shows). Only the top and left
  # frame lines show, running on to the raster's edges.
  gleicher_ausschnitt 26 26 \
    "......." \
    "......." \
    "..#####" \
    "..#...." \
    "..#...." &&
    gleicher_ausschnitt 68 28 "###.." "..#.." &&
    gleicher_ausschnitt 0 0 "$(reihe '#' 408)" &&
    gleicher_ausschnitt 0 308 "$(reihe '#' 280)$(reihe . 128)" &&
    gleicher_ausschnitt 0 507 "#$(reihe . 407)" &&
    gleicher_ausschnitt 0 349 "#$(reihe . 407)" "#$(reihe . 407)"
}
warte_auf_bild zoom07
echo "ok"
