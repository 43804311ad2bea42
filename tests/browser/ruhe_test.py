#!/usr/bin/env python3
"""A page at rest asks the browser for no frames, and wakes for what changes:
the game's start screen rests once its wall shows; a key still starts the
game and draws at once; at game over it rests again. A clock label that
changes on a still board (the greeting example's) still ticks, and the page
rests between its ticks."""

from seite import Fehler, ausfuehren, reihe


def mauer_gezeigt(s):
    return s.pixel(40, 40) == "#" and s.pixel(41, 41) == "." and s.pixel(40, 50) == "#"


def boden(s):
    return s.gleicher_ausschnitt(1, 92, reihe("#", 398))


def knopf(s):
    return s.pixel(217, 9) == "#" and s.pixel(303, 35) == "#"


def uhr(s):
    # The clock label's exact colours, bottom left of the toolbar (its text
    # is grey on grey).
    return s.farben(0, 549 - 37, 100, 37)


def test(s):
    s.oeffnen("fasshupf.html")
    zeit = int(s.warte_auf_muster(r"^Zeit:  [0-9]+$", 20).split()[1])
    s.warte_auf_bild(mauer_gezeigt)
    s.warte_auf_ruhe()
    print("ok start screen rests")

    frames = s.d.execute_script("return window.__frames")
    s.tasten(" ")
    s.warte_auf_bild(boden)
    if s.d.execute_script("return window.__frames") <= frames:
        raise Fehler("the key's picture showed without a frame drawn")
    print("ok a key wakes the page")

    # Nobody jumps: the game ends by itself (see spiel_test.py for the bound).
    s.warte_auf_zeile("chan ende:  true", sekunden=(209 * (zeit + 13)) / 1000 * 2 + 20)
    s.warte_auf_bild(knopf)
    s.warte_auf_ruhe()
    print("ok game over rests")

    # The greeting's clock counts seconds on a board that does not change:
    # each new label must wake the page, which rests in between.
    s.oeffnen("gruss.html")
    gesehen = [uhr(s)]
    def neue_uhrzeit(s):
        return uhr(s) != gesehen[-1]

    for _ in range(2):
        s.warte_auf_bild(neue_uhrzeit, sekunden=5)
        gesehen.append(uhr(s))
        s.warte_auf_ruhe(frames=10)
    print("ok the clock ticks, the page rests between its ticks")
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))


ausfuehren(test)
