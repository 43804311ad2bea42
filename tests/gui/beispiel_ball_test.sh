#!/usr/bin/env bash
# examples/ball in the real window: the balls move, inside the frame. Leaves
# its picture in BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel ball

# The board area (500 rows) of two screenshots a little apart differs, and the
# frame is whole in both: the balls turn before they reach it.
rahmen() {
  gleicher_ausschnitt 0 0 "$(reihe '#' 408)" && gleicher_ausschnitt 0 499 "$(reihe '#' 408)" &&
    [[ "$(awk 'NR <= 500 { print substr($0, 1, 1) substr($0, 400, 1) }' "$ARBEIT/bild.txt" | sort -u)" == "##" ]]
}
warte_auf_bild rahmen
head -n 500 "$ARBEIT/bild.txt" >"$ARBEIT/vorher.txt"
bewegt() { rahmen && ! cmp -s <(head -n 500 "$ARBEIT/bild.txt") "$ARBEIT/vorher.txt"; }
warte_auf_bild bewegt
bild_ablegen ball
echo "ok"
