#!/usr/bin/env bash
# examples/pong in the real window: the right paddle follows the pointer over
# the board and stops following it once the pointer has left the window; two
# keys held at once move both paddles until their ends. Leaves its picture in
# BUILD/beispiele/.
source "$(dirname "$0")/lib.sh" "$1"
starte_beispiel pong

# A paddle, 4 columns by 50 rows, whose top-left cell is (x, y).
schlaeger_bei() {
  local rand=("####") i
  for ((i = 0; i < 48; i++)); do rand+=("#..#"); done
  rand+=("####")
  gleicher_ausschnitt "$1" "$2" "${rand[@]}"
}

# Its middle row follows the pointer's over the right half of the board.
zeiger 300 200
warte_auf_bild schlaeger_bei 386 176
# Out of the window: the pointer no longer counts, so the keys move it.
xdotool mousemove --window "$WID" 700 300
taste_halten Up
taste_halten s
warte_auf_bild schlaeger_bei 386 31
warte_auf_bild schlaeger_bei 10 448
taste_loslassen Up
taste_loslassen s
bild_ablegen pong
echo "ok"
