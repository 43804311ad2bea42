#!/usr/bin/env python3
"""Writes the board's own icon, for a program's page that brings none: a
framed board with a box and a dot, 12 x 12 cells in the runner's grey on a
transparent ground, scaled to SIZE pixels (as the game's icons are):

    resources/tafelsymbol.py SIZE OUT.png

Standard library only (resources/png.py writes the PNG)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import png_schreiben  # noqa: E402

TAFEL = (
    "############",
    "#..........#",
    "#..........#",
    "#..#####...#",
    "#..#...#...#",
    "#..#...#...#",
    "#..#####...#",
    "#..........#",
    "#.......#..#",
    "#..........#",
    "#..........#",
    "############",
)
GRAU = bytes((128, 128, 128, 255))
LEER = bytes(4)


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} SIZE OUT.png")
    groesse = int(sys.argv[1])
    zelle = groesse // len(TAFEL)
    rand = (groesse - zelle * len(TAFEL)) // 2
    zeilen = []
    for y in range(groesse):
        r = (y - rand) // zelle if y >= rand else -1
        zeile = bytearray()
        for x in range(groesse):
            c = (x - rand) // zelle if x >= rand else -1
            innen = 0 <= r < len(TAFEL) and 0 <= c < len(TAFEL)
            zeile += GRAU if innen and TAFEL[r][c] == "#" else LEER
        zeilen.append(bytes(zeile))
    png_schreiben(sys.argv[2], groesse, groesse, b"".join(zeilen))


if __name__ == "__main__":
    main()
