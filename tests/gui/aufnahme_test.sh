#!/usr/bin/env bash
# A session of the game in a real window, recorded with PIXELTAFEL_AUFNAHME
# (real X input: keys, a mark with F12), played again on the headless
# display: every step's board matches the session, the replay's last board
# is the window's last picture cell for cell, and the replay's lines are the
# window's, line for line.
#   bash aufnahme_test.sh BUILD-DIR
source "$(dirname "$0")/lib.sh" "$1"
sitzung="$ARBEIT/sitzung.txt"

PIXELTAFEL_AUFNAHME="$sitzung" starte_programm "$BUILD/game/fasshupf"
zeit=$(warte_auf_muster '^Zeit:  [0-9]+$' 20 | awk '{ print $2 }')
xdotool key space
warte_auf_zeile " faesser:  3   m: Man 70 80"
xdotool key Right
warte_auf_zeile "man:  Man 76 80"
xdotool key F12
warte_auf_zeile "Hopser Taste:  F12"
xdotool key Up
warte_auf_zeile "Hopser Taste:  Up"
# Nobody jumps after that: a barrel ends the game within some 220 ticks.
dauer=$(((220 * (zeit + 13)) / 1000 * 2 + 20))
warte_auf_muster '^chan ende:  true$' "$dauer" >/dev/null
knopf() {
  [[ "$(pixel 217 9)" == "#" && "$(pixel 303 35)" == "#" && "$(pixel 260 9)" == "#" ]]
}
warte_auf_bild knopf
# The board stands still now ("Neues Spiel" waits for a key): the window's
# last picture, as rows of the board's cells.
bildschirmfoto letztes
awk 'NR <= 500 { print substr($0, 1, 400) }' "$ARBEIT/bild.txt" >"$ARBEIT/fenster.txt"
schliessen_und_messen
[[ "$ENDE_RC" == 0 ]] || fehler "exit code $ENDE_RC after closing the window"

[[ -s "$sitzung" ]] || fehler "no session was recorded"
head -n 1 "$sitzung" | grep -qx 'pixeltafel-sitzung 2' || fehler "the session's first line: $(head -n 1 "$sitzung")"
tail -n 1 "$sitzung" | grep -qx 'ende' || fehler "the session is not whole: $(tail -n 1 "$sitzung")"
grep -qx 'marke' "$sitzung" || fehler "F12 left no mark in the session"

"${_emulator[@]}" "$BUILD/tests/spiel_wiedergabe" "$sitzung" "$ARBEIT/wiedergabe.txt" \
  >"$ARBEIT/wiedergabe_ausgabe.txt" 2>"$ARBEIT/wiedergabe_fehler.txt" ||
  fehler "the replay differs: $(cat "$ARBEIT/wiedergabe_fehler.txt")"

# The same picture, and not a blank one: the ground line and the button.
cmp -s "$ARBEIT/fenster.txt" "$ARBEIT/wiedergabe.txt" ||
  fehler "the replay's last board is not the window's last picture:
$(diff "$ARBEIT/fenster.txt" "$ARBEIT/wiedergabe.txt" | head -n 20)"
[[ "$(sed -n 93p "$ARBEIT/wiedergabe.txt" | cut -c 2-399)" == "$(reihe '#' 398)" ]] ||
  fehler "no ground line in the replay's board"
[[ "$(sed -n 151p "$ARBEIT/wiedergabe.txt" | cut -c 100-300)" == "$(reihe . 201)" ]] ||
  fehler "the replay's board is black where it should be white"

# The lines: the window's, without main's own first line, are the replay's.
# The user task's line as it takes a start races with the handler's lines in
# any run and is left out of both.
ohne_wettlauf() { grep -v '^chan received' "$1" || true; }
diff <(ohne_wettlauf "$AUSGABE" | grep -vx 'Start main') <(ohne_wettlauf "$ARBEIT/wiedergabe_ausgabe.txt") \
  >"$ARBEIT/zeilen.diff" || fehler "the replay's lines differ from the window's:
$(head -n 20 "$ARBEIT/zeilen.diff")"
echo "ok ($(grep -c '^schritt' "$sitzung") steps, $(wc -c <"$sitzung") bytes; $(cat "$ARBEIT/wiedergabe_fehler.txt"))"
