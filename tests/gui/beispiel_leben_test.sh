#!/usr/bin/env bash
# examples/leben in the real window: clicks bring cells to life, Space runs
# the generations and stops them. Leaves its picture in BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel leben
# The grid shows once its cells are registered (drawn with drawing off, then
# shown at once): only then do clicks reach them. A slow build shows the
# board's frame well before.
gitter() { [[ "$(pixel 380 250)" == "#" && "$(pixel 250 480)" == "#" ]]; }
warte_auf_bild gitter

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

# Running: the glider leaves its first cell for good (it dies in the first
# generation), and the blinker is in one of its two phases. (Waiting for the
# upright phase alone can miss it for good: a screenshot under load takes
# about as long as two generations, the blinker's period.)
xdotool key space
senkrecht() { lebt 10 11 && lebt 10 12 && lebt 10 13 && ! lebt 9 12 && ! lebt 11 12; }
waagerecht() { lebt 9 12 && lebt 10 12 && lebt 11 12 && ! lebt 10 11 && ! lebt 10 13; }
laeuft() { ! lebt 3 2 && { senkrecht || waagerecht; }; }
warte_auf_bild laeuft

# Stopped, nothing changes any more. While the game runs the blinker turns
# at every generation (200 ms), so the board stands still for 0.6 s only once
# Space has been handled; then it must stay so.
xdotool key space
brett() { bildschirmfoto && head -n 500 "$ARBEIT/bild.txt" >"$ARBEIT/$1.txt"; }
brett vorher
steht=""
for i in $(seq 15); do
  sleep 0.6
  brett angehalten
  if cmp -s "$ARBEIT/vorher.txt" "$ARBEIT/angehalten.txt"; then
    steht=1
    break
  fi
  cp "$ARBEIT/angehalten.txt" "$ARBEIT/vorher.txt"
done
[[ -n "$steht" ]] || fehler "the board still changed 9 s after Space stopped the game"
sleep 0.6
brett spaeter
cmp -s "$ARBEIT/angehalten.txt" "$ARBEIT/spaeter.txt" || fehler "the board changed after Space stopped the game"
bild_ablegen leben
echo "ok"
