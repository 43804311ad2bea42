#!/usr/bin/env python3
"""Keys, the zoom entry and the wheel on the page of the real-window tests'
own program (tests/gui/pruefling.cpp, which prints every event it hears): a
letter key is named by the character the layout puts on it, other keys by
their own names; typing 2 into the empty entry gives 2 x 2 pixel cells and the entry text 2.0;
one notch away from the user gives 1.9, one notch back 2.0 again. The page
says it has no clipboard when someone copies in the entry, not before."""

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from seite import Fehler, ausfuehren, reihe

# The entry sits at the right end of the toolbar; its inner area (text only).
FELD = (372, 530)
FELD_INNEN = (343, 520, 56, 21)
KEINE_ZWISCHENABLAGE = "the page has no clipboard: the zoom entry cannot copy or paste"


def zoom2(s):
    # Cell (0, 0) and the frame are 2 x 2 pixels; the rectangle's corner at
    # cell (40, 40) starts at pixel (80, 80); cells 200-203 fill pixels
    # 400-407, the right and bottom frame lines are off the canvas.
    return (s.gleicher_ausschnitt(0, 0, reihe("#", 408), reihe("#", 408), "##" + reihe(".", 406),
                                  "##" + reihe(".", 406)) and
            s.gleicher_ausschnitt(78, 78,
                ".......",
                ".......",
                "..#####",
                "..#####",
                "..##...",
                "..##...") and
            s.gleicher_ausschnitt(396, 300, "............", "............") and
            s.gleicher_ausschnitt(0, 506, "##.........."))


def zoom19(s):
    # At 1.9 the rectangle's corner cell (40, 40) covers pixels 76 and 77.
    return s.gleicher_ausschnitt(74, 75, ".....", "..###", "..###", "..##.")


def test(s):
    s.oeffnen("pruefling.html")
    s.warte_auf_zeile("Bereit")

    # Nothing has the focus: keys reach the program's key listener.
    s.tasten("q")
    s.warte_auf_zeile("Taste: Q")
    s.tasten(Keys.ARROW_LEFT)
    s.warte_auf_zeile("Taste: Left")
    s.tasten(",")
    s.warte_auf_zeile("Taste: ,")

    s.klick(*FELD)
    s.tasten("2")
    s.warte_auf_zeile("Zoom: 2.0")
    # The page has no clipboard: it says so when someone copies in the entry,
    # and not before (a run that never copies stays quiet).
    def zwischenablage():
        return [m for _, m in s.meldungen if KEINE_ZWISCHENABLAGE in m]
    s.konsole_lesen()
    if zwischenablage():
        raise Fehler("the page spoke of the clipboard before anyone copied: " + zwischenablage()[0])
    ActionChains(s.d).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
    s.warte_bis(zwischenablage, 5, "Ctrl+C in the zoom entry did not bring the line that the page has no clipboard")
    # Leave the entry (a tap on an empty spot of the board), so no cursor is
    # drawn in it, then look.
    s.klick(300, 300)
    s.warte_auf_bild(zoom2)
    getippt = s.farben(*FELD_INNEN)

    s.rad(300, 300, -1)
    s.warte_auf_zeile("Zoom: 1.9")
    s.warte_auf_bild(zoom19)
    bei19 = s.farben(*FELD_INNEN)
    s.rad(300, 300, 1)
    s.warte_auf_zeile("Zoom: 2.0", 2)
    s.warte_auf_bild(zoom2)
    # The entry reads 2.0 as after typing, and not 1.9.
    if s.farben(*FELD_INNEN) != getippt:
        raise Fehler("after the wheel brought the zoom back to 2.0 the entry does not show what it showed after typing 2")
    if bei19 == getippt:
        raise Fehler("the entry shows the same text at zoom 1.9 and 2.0")
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))
    print("ok")


if __name__ == "__main__":
    ausfuehren(test)
