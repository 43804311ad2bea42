#!/usr/bin/env python3
"""The game's page plays as the desktop game: the wall on the start screen, a
key starts play (and does not scroll the page), the ground line and the runner where they belong, a game
that ends by itself when nobody jumps, the "Neues Spiel" button and a click on
it, and the lines in the browser console in the order the desktop game
writes them to standard output."""

from seite import LAEUFER, Fehler, ausfuehren, reihe


def mauer(s):
    # Brick rows of 10 cells, bricks 20 wide, every second row shifted by
    # half a brick.
    return s.gleicher_ausschnitt(40, 40,
        "######################",
        "#...................#.",
        "#...................#.",
        "#...................#.",
        "#...................#.",
        "#...................#.",
        "#...................#.",
        "#...................#.",
        "#...................#.",
        "#...................#.",
        "######################",
        "..........#...........",
        "..........#...........",
        "..........#...........",
        "..........#...........",
        "..........#...........",
        "..........#...........",
        "..........#...........",
        "..........#...........",
        "..........#...........",
        "######################")


def boden_und_laeufer(s):
    # The ground line in row 92 and the runner's 63 cells at x 70..81,
    # y 80..91, nothing else in the figure's neighbourhood.
    return (s.gleicher_ausschnitt(1, 92, reihe("#", 398)) and
            s.gleicher_ausschnitt(70, 80, *LAEUFER) and
            s.gleicher_ausschnitt(60, 70, reihe(".", 32)))


def knopf(s):
    return (s.pixel(217, 9) == "#" and s.pixel(303, 35) == "#" and s.pixel(260, 9) == "#"
            and s.pixel(219, 11) == "#")


def test(s):
    s.oeffnen("fasshupf.html")
    groesse = s.d.execute_script("const c = arguments[0]; return [c.width, c.height];", s.canvas)
    if groesse != [408, 549]:
        raise Fehler(f"canvas {groesse}, not 408 x 549")
    zeit = int(s.warte_auf_muster(r"^Zeit:  [0-9]+$", 20).split()[1])
    s.warte_auf_bild(mauer)

    s.tasten(" ")
    s.warte_auf_zeile(" faesser:  3   m: Man 70 80")
    # The page is taller than the window: Space is the game's, it must not
    # scroll the page away under the player.
    if s.d.execute_script("return window.scrollY") != 0:
        raise Fehler("Space scrolled the page")
    s.warte_auf_bild(boden_und_laeufer)

    # Nobody jumps: the first barrel reaches the runner in tick 209, each
    # tick waits pause + 10 ms, and pause is about the printed quotient.
    s.warte_auf_zeile("chan ende:  true", sekunden=(209 * (zeit + 13)) / 1000 * 2 + 20)
    s.warte_auf_bild(knopf)

    s.klick(260, 22)
    s.warte_auf_zeile("chan2 <-")
    s.warte_auf_zeile(" faesser:  3   m: Man 70 80", 2)
    s.warte_auf_muster(r"^chan received ende:  (true|false)$", 5)

    # The lines in order (other lines may lie between them). "chan2 <-" and
    # "chan received ende: " race with the next set-up's lines; both follow
    # "chan1 <-".
    erwartet = [
        "Start main",
        f"Zeit:  {zeit}",
        "Hopser Taste:  Space",
        "Taste vor chan",
        "Spielstart",
        "    XXXX",
        " faesser:  3   m: Man 70 80",
        "chan ende:  true",
        "vor chan ende",
        "chan1 <-",
        " faesser:  3   m: Man 70 80",
    ]
    nr = -1
    for zeile in erwartet:
        try:
            nr = s.zeilen.index(zeile, nr + 1)
        except ValueError:
            raise Fehler(f"line {zeile!r} missing after line {nr + 1} of the console:\n" + "\n".join(s.zeilen))
    chan1 = s.zeilen.index("chan1 <-")
    for anfang in ("chan2 <-", "chan received ende: "):
        if next(i for i, z in enumerate(s.zeilen) if z.startswith(anfang)) < chan1:
            raise Fehler(f"{anfang!r} is not after 'chan1 <-'")
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))
    print(f"ok (pause quotient {zeit})")


if __name__ == "__main__":
    ausfuehren(test)
