#!/usr/bin/env bash
# examples/leben in the real window: clicks bring cells to life, Space runs
# the generations and stops them. Leaves its picture in BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel leben

# Cell (x, y) of the grid (20 x 20 pixels at zoom 1) lives when its circle
# is drawn: its leftmost pixel, 3 right of and 10 below the square's corner.
lebt() { [[ "$(pixel $(($1 * 20 + 3)) $(($2 * 20 + 10)))" == "#" ]]; }
klick_zelle() {
  klick $(($1 * 20 + 10)) $(($2 * 20 + 10))
  sleep 0.05
}

# A glider at the top left, a blinker lower down.
for zelle in "3 2" "4 3" "2 4" "3 4" "4 4" "9 12" "10 12" "11 12"; do klick_zelle $zelle; done
gesetzt() { lebt 3 2 && lebt 4 3 && lebt 2 4 && lebt 3 4 && lebt 4 4 && lebt 9 12 && lebt 10 12 && lebt 11 12; }
warte_auf_bild gesetzt

# Running, the blinker turns upright.
xdotool key space
senkrecht() { lebt 10 11 && lebt 10 12 && lebt 10 13 && ! lebt 9 12 && ! lebt 11 12; }
warte_auf_bild senkrecht

# Stopped, nothing changes any more.
sleep 0.7
xdotool key space
sleep 0.5
bildschirmfoto
cp "$ARBEIT/bild.txt" "$ARBEIT/angehalten.txt"
sleep 0.6
bildschirmfoto
cmp -s <(head -n 500 "$ARBEIT/bild.txt") <(head -n 500 "$ARBEIT/angehalten.txt") ||
  fehler "the board changed after Space stopped the game"
bild_ablegen leben
echo "ok"
