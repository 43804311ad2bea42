#!/usr/bin/env bash
# Keys that leave the zoom entry, or are held while a click leaves it, are
# released in the entry as well: afterwards it takes Ctrl+A and typed text as
# before, and no key pressed in it reaches the program's key listener. (Were
# the release of the Shift of a Shift+Tab handed to the board, the entry
# would hold Shift down from then on: Ctrl+A would not select, and the next
# digit would be appended.)
source "$(dirname "$0")/lib.sh" "$1"
starte_pruefling

FELD_X=372
FELD_Y=530

zoom_jetzt() { grep '^Zoom: ' "$AUSGABE" | tail -n 1 | cut -d' ' -f2; }

# Clicks into the entry, selects all of it and types the digit $1: the zoom
# becomes $1.0. $2 names the step for the failure message.
neuer_zoom() {
  klick "$FELD_X" "$FELD_Y"
  xdotool key ctrl+a
  xdotool type "$1"
  warte_auf_zeile "Zoom: $1.0" 1 "$2: the entry did not take Ctrl+A and $1 (zoom stays $(zoom_jetzt))"
}

# Waits until every key sent so far has been handled: F12, pressed with the
# board focused, reaches the listener after them.
abwarten() {
  local n
  n=$(zaehle_zeilen "Taste: F12")
  klick 300 300
  xdotool key F12
  warte_auf_zeile "Taste: F12" $((n + 1))
}

neuer_zoom 2 "typing into the empty entry"

xdotool key shift+Tab
neuer_zoom 3 "after Shift+Tab left the entry"

xdotool key Tab
neuer_zoom 4 "after Tab left the entry"

# Shift held while a click on the board leaves the entry.
taste_halten shift
klick 300 300
taste_loslassen shift
neuer_zoom 5 "after a click on the board left the entry with Shift held"

# Left held (and repeating) while a click on a gap of the toolbar leaves the
# entry: its repeats and its release stay the entry's. The board hears none.
# The key is let go only once the server has evidently repeated it to the
# window both before the click and after it (a second client hears the
# repeats, and the mark set after the click tells which came after); the
# sentinel then proves the program has handled them all. Quick repeats keep
# the case short.
tastenwiederholung 100 30
mithoeren
klick "$FELD_X" "$FELD_Y"
taste_halten Left
warte_auf_gehoert Left 2 "the display did not repeat Left held in the zoom entry"
xdotool mousemove --window "$WID" 100 530 click 1
marke
warte_auf_gehoert Left 2 "the display did not repeat Left after the click on the toolbar"
taste_loslassen Left
abwarten
links=$(zaehle_zeilen "Taste: Left")
((links == 0)) || fehler "a key held in the entry reached the listener $links time(s) after the focus left it"
neuer_zoom 6 "after a click on the toolbar left the entry with Left held"
echo "ok"
