#!/usr/bin/env bash
# examples/tasten in the real window: each key pressed is written on the
# board by its name, one line each. Leaves its picture in BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel tasten

klick 300 300  # the board takes the focus (before the keys: events keep their order)
xdotool key --delay 60 Left a shift+b F1 KP_5 comma space Escape ctrl+x
# With the board focused every key arrives, Shift and Control too: Left A
# LeftShift B F1 5 , Space Escape LeftControl X. The first line, "Left",
# below the heading (rows 48 to 53), and the eleventh, "X", from row 208.
geschrieben() {
  gleicher_ausschnitt 20 48 \
    "#..............##.....#...." \
    "#........##...#......###..." \
    "#......##..#..##......#...." \
    "#......####...#.......#...." \
    "#......#......#.......#...." \
    "######..####..#........##.." &&
    gleicher_ausschnitt 20 208 \
      "#....#" \
      ".#..#." \
      "..##.." \
      "..##.." \
      ".#..#." \
      "#....#"
}
warte_auf_bild geschrieben
bild_ablegen tasten
echo "ok"
