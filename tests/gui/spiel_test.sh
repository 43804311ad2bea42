#!/usr/bin/env bash
# The game in a real window: the wall on the start screen, a key starts play,
# the ground line and the runner where they belong, a game that ends by itself
# when nobody jumps, the "Neues Spiel" button and a click on it, the lines on
# stdout in order, and exit code 0 within a second when the window is closed.
# Runs the Windows build's game under Wine as well (lib.sh).
#   bash spiel_test.sh BUILD-DIR [PROGRAM]
# PROGRAM is the game to run, by default the build's; the package tests pass
# the one installed from the Debian package or unpacked from the zip.
source "$(dirname "$0")/lib.sh" "$1"
programm="${2:-$BUILD/game/fasshupf}"

starte_programm "$programm"
[[ "$(inhaltsgroesse)" == "408x549" ]] || fehler "client area $(inhaltsgroesse), not 408x549"
zeit=$(warte_auf_muster '^Zeit:  [0-9]+$' 20 | awk '{ print $2 }')

# The start screen: brick rows of 10 cells, bricks 20 wide, every second row
# shifted by half a brick.
mauer() {
  gleicher_ausschnitt 40 40 \
    "######################" \
    "#...................#." \
    "#...................#." \
    "#...................#." \
    "#...................#." \
    "#...................#." \
    "#...................#." \
    "#...................#." \
    "#...................#." \
    "#...................#." \
    "######################" \
    "..........#..........." \
    "..........#..........." \
    "..........#..........." \
    "..........#..........." \
    "..........#..........." \
    "..........#..........." \
    "..........#..........." \
    "..........#..........." \
    "..........#..........." \
    "######################"
}
warte_auf_bild mauer

xdotool key space
warte_auf_zeile " faesser:  3   m: Man 70 80"

# The ground line in row 92 and the runner's 63 cells at x 70..81, y 80..91.
boden_und_laeufer() {
  gleicher_ausschnitt 1 92 "$(reihe '#' 398)" || return 1
  gleicher_ausschnitt 70 80 \
    "....####...." \
    "....####..##" \
    ".....##...#." \
    ".#########.." \
    ".#.######..." \
    ".#.######..." \
    "##.######..." \
    "...######..." \
    "....#..#...." \
    "...##..#...." \
    ".###...#...." \
    ".#.....###.." || return 1
  # Nothing else in the figure's neighbourhood.
  gleicher_ausschnitt 60 70 "$(reihe . 32)"
}
warte_auf_bild boden_und_laeufer

# Nobody jumps: the first barrel reaches the runner in tick 209, each tick
# waits pause + 10 ms, and pause is about the printed quotient.
dauer=$(((209 * (zeit + 13)) / 1000 * 2 + 20))
warte_auf_muster '^chan ende:  true$' "$dauer" >/dev/null

knopf() {
  [[ "$(pixel 217 9)" == "#" && "$(pixel 303 35)" == "#" && "$(pixel 260 9)" == "#" && "$(pixel 219 11)" == "#" ]]
}
warte_auf_bild knopf

klick 260 22
warte_auf_zeile "chan2 <-"
warte_auf_zeile " faesser:  3   m: Man 70 80" 2
warte_auf_muster '^chan received ende:  (true|false)$' 5 >/dev/null

# The lines in order (other lines may lie between them). "chan2 <-" and
# "chan received ende: " race with the next set-up's lines; both follow
# "chan1 <-".
erwartet=(
  "Start main"
  "Zeit:  $zeit"
  "Hopser Taste:  Space"
  "Taste vor chan"
  "Spielstart"
  "    XXXX"
  " faesser:  3   m: Man 70 80"
  "chan ende:  true"
  "vor chan ende"
  "chan1 <-"
  " faesser:  3   m: Man 70 80"
)
zeile_nr=0
for z in "${erwartet[@]}"; do
  treffer=$(awk -v ab="$zeile_nr" -v z="$z" 'NR > ab && $0 == z { print NR; exit }' "$AUSGABE")
  [[ -n "$treffer" ]] || fehler "line '$z' missing after line $zeile_nr of stdout"
  zeile_nr=$treffer
done

chan1=$(grep -nFx "chan1 <-" "$AUSGABE" | head -n 1 | cut -d: -f1)
for z in "chan2 <-" "chan received ende: "; do
  nr=$(grep -nF -- "$z" "$AUSGABE" | head -n 1 | cut -d: -f1)
  ((nr > chan1)) || fehler "'$z' is not after 'chan1 <-'"
done

schliessen_und_messen
[[ "$ENDE_RC" == 0 ]] || fehler "exit code $ENDE_RC after closing the window"
((ENDE_MS < 1000 * ZEITFAKTOR)) || fehler "the program took $ENDE_MS ms to end after the window was closed"
echo "ok (pause quotient $zeit, closed after ${ENDE_MS} ms)"
