#!/usr/bin/env bash
# At zoom 1 each board cell is one pixel: a white board with a one-pixel black
# frame at columns 0 and 399 and rows 0 and 499, the frame rows and columns
# running on beyond the board (columns 400-407, rows 500-507), and the
# test program's shapes where it drew them.
source "$(dirname "$0")/lib.sh" "$1"
starte_pruefling

# The test program draws the line at y 440 last: once the window shows it,
# it shows every shape (a frame shows the board after a whole call, never
# half of one). A slow build may paint its first frame after "Bereit". The
# plain line across the board stops at the board's edge.
linie_440() { gleicher_ausschnitt 0 440 "$(reihe '#' 400)$(reihe . 8)"; }
warte_auf_bild linie_440
breite=$(head -n 1 "$ARBEIT/bild.txt" | tr -d '\n' | wc -c)
hoehe=$(wc -l <"$ARBEIT/bild.txt")
[[ "$breite" == 408 && "$hoehe" == 549 ]] || fehler "window content is ${breite} x ${hoehe}, not 408 x 549"

schwarz408=$(reihe '#' 408)
# Rows 0 and 499: black across the whole raster, beyond column 399 too.
gleicher_ausschnitt 0 0 "$schwarz408" || fehler "row 0 is not black to the raster's edge"
gleicher_ausschnitt 0 499 "$schwarz408" || fehler "row 499 is not black to the raster's edge"
# Row 1 (no shape there): black only in the frame columns.
gleicher_ausschnitt 0 1 "#$(reihe . 398)#$(reihe . 8)" || fehler "row 1 is not white between the frame columns"
# Rows 500-507, below the board: black only in columns 0 and 399.
unten=()
for i in $(seq 8); do unten+=("#$(reihe . 398)#$(reihe . 8)"); done
gleicher_ausschnitt 0 500 "${unten[@]}" || fehler "below the board only the frame columns run on"
# Columns 0 and 399 black from the top to the raster's bottom (row 507);
# columns 400-407 white except in rows 0 and 499. Columns 0-1 and 398-407 of
# the 508 raster rows, counted by pattern: rows 0 and 499 black throughout,
# the line at y 440 black in 0-1 and 398-399, every other row only the frame.
spalten=$(awk 'NR <= 508 { print substr($0, 1, 2) substr($0, 399, 10) }' "$ARBEIT/bild.txt" | sort | uniq -c |
  awk '{ print $2 ":" $1 }' | sort | tr '\n' ' ')
[[ "$spalten" == "############:2 ####........:1 #..#........:505 " ]] ||
  fehler "frame columns wrong: $spalten"

# The test program's rectangle at (40, 40), 60 x 40: one-pixel outline.
gleicher_ausschnitt 38 38 \
  "......." \
  "......." \
  "..#####" \
  "..#...." \
  "..#...." || fehler "the rectangle's corner is not at (40, 40)"
gleicher_ausschnitt 98 78 \
  "..#.." \
  "..#.." \
  "###.." \
  "....." || fehler "the rectangle's far corner is not at (100, 80)"
echo "ok"
