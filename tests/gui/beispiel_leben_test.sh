#!/usr/bin/env bash
# examples/leben in the real window: clicks bring cells to life, Space runs
# the generations and stops them, and the stopped board shows exactly the
# generation the example says it stopped after. Leaves its picture in
# BUILD/beispiele/.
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

# A glider at the top left, a blinker lower down: x y of each cell.
ZELLEN="3 2  4 3  2 4  3 4  4 4  9 12  10 12  11 12"

# Whether the last screenshot shows exactly the cells that live after $1
# generations of ZELLEN, computed here by the game's rule on its grid of
# 20 x 25 cells that wraps round. Prints both grids ('O' living) when not
# (and LEISE is unset).
zeigt_generation() {
  awk -v n="$1" -v zellen="$ZELLEN" -v leise="${LEISE:-}" '
    BEGIN {
      S = 20; Z = 25
      k = split(zellen, z, " ")
      for (i = 1; i < k; i += 2) lebt[z[i], z[i + 1]] = 1
      for (g = 0; g < n; g++) {
        for (x = 0; x < S; x++) for (y = 0; y < Z; y++) {
          nachbarn = 0
          for (dx = -1; dx <= 1; dx++) for (dy = -1; dy <= 1; dy++)
            if (dx || dy) nachbarn += lebt[(x + dx + S) % S, (y + dy + Z) % Z]
          neu[x, y] = nachbarn == 3 || (lebt[x, y] && nachbarn == 2)
        }
        for (x = 0; x < S; x++) for (y = 0; y < Z; y++) lebt[x, y] = neu[x, y]
      }
    }
    { zeile[NR - 1] = $0 }
    END {
      gleich = 1
      for (y = 0; y < Z; y++) {
        for (x = 0; x < S; x++) {
          erwartet[y] = erwartet[y] (lebt[x, y] ? "O" : ".")
          gesehen[y] = gesehen[y] (substr(zeile[y * 20 + 10], x * 20 + 4, 1) == "#" ? "O" : ".")
        }
        if (erwartet[y] != gesehen[y]) gleich = 0
      }
      if (!gleich && leise == "") {
        print "the board after generation " n ": expected | seen" > "/dev/stderr"
        for (y = 0; y < Z; y++) print "  " erwartet[y] " | " gesehen[y] (erwartet[y] == gesehen[y] ? "" : " <") > "/dev/stderr"
      }
      exit !gleich
    }' "$ARBEIT/bild.txt"
}

set -- $ZELLEN
while (($# > 0)); do
  klick $(($1 * 20 + 10)) $(($2 * 20 + 10))
  shift 2
done
warte_auf_bild zeigt_generation 0

# Running: the glider leaves its first cell for good (it dies in the first
# generation), and the blinker is in one of its two phases. (Waiting for the
# upright phase alone can miss it for good: a screenshot under load takes
# about as long as two generations, the blinker's period.)
xdotool key space
warte_auf_zeile "Start bei Generation 1" 1 "Space did not start the game"
senkrecht() { lebt 10 11 && lebt 10 12 && lebt 10 13 && ! lebt 9 12 && ! lebt 11 12; }
waagerecht() { lebt 9 12 && lebt 10 12 && lebt 11 12 && ! lebt 10 11 && ! lebt 10 13; }
laeuft() { ! lebt 3 2 && { senkrecht || waagerecht; }; }
warte_auf_bild laeuft

# Stopped: the example says after which generation, once its user task has
# seen the stop, and from then on the board shows exactly that generation.
# It stands however long the test takes: Space starts it again with the very
# next generation, so none was computed in between.
xdotool key space
halt=$(warte_auf_muster '^Halt nach Generation [0-9]+$' 5 "Space did not stop the game")
n=${halt##* }
warte_auf_bild zeigt_generation "$n"
bild_ablegen leben
[[ "$(tail -n 1 "$AUSGABE")" == "$halt" ]] || fehler "the game went on after '$halt'"
xdotool key space
warte_auf_zeile "Start bei Generation $((n + 1))" 1 \
  "the game went on while it stood after generation $n (Space did not start it again with generation $((n + 1)))"
echo "ok"
