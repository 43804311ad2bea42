#!/usr/bin/env python3
"""Makes a page's icon of one size from a program's own PNG (the web kit's
pixeltafel_seite(... SYMBOL file.png)):

    resources/symbol_skalieren.py IN.png SIZE OUT.png

OUT is SIZE x SIZE pixels, RGBA: the picture whole, as large as fits, in the
middle, transparent around it. Enlarged, each pixel becomes a block (icons
of a pixel board are pixel art); reduced, each pixel of OUT is the mean of
the pixels it covers. Reads the PNGs that drawing programs write: 8 bits a
channel (grey, grey with alpha, RGB, RGBA), palettes and grey of 1, 2, 4 or
8 bits, not interlaced; anything else is refused in words. Standard library
only (resources/png.py writes the PNG)."""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import png_schreiben  # noqa: E402

KANAELE = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class Fehler(Exception):
    pass


def bloecke(daten):
    if daten[:8] != b"\x89PNG\r\n\x1a\n":
        raise Fehler("is no PNG")
    pos = 8
    while pos + 8 <= len(daten):
        laenge, art = struct.unpack(">I4s", daten[pos:pos + 8])
        yield art, daten[pos + 8:pos + 8 + laenge]
        pos += 12 + laenge


def entfiltern(roh, breite, hoehe, bpp, zeilenbytes):
    """Undoes the PNG filters: the rows' bytes, row after row."""
    aus = bytearray()
    vorher = bytearray(zeilenbytes)
    pos = 0
    for _ in range(hoehe):
        if pos + 1 + zeilenbytes > len(roh):
            raise Fehler("has fewer rows than its height")
        art = roh[pos]
        zeile = bytearray(roh[pos + 1:pos + 1 + zeilenbytes])
        pos += 1 + zeilenbytes
        for i in range(zeilenbytes):
            a = zeile[i - bpp] if i >= bpp else 0
            b = vorher[i]
            c = vorher[i - bpp] if i >= bpp else 0
            if art == 1:
                zeile[i] = (zeile[i] + a) & 255
            elif art == 2:
                zeile[i] = (zeile[i] + b) & 255
            elif art == 3:
                zeile[i] = (zeile[i] + ((a + b) >> 1)) & 255
            elif art == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                zeile[i] = (zeile[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif art != 0:
                raise Fehler(f"has an unknown row filter {art}")
        aus += zeile
        vorher = zeile
    return aus


def png_lesen(daten):
    """(breite, hoehe, RGBA bytes) of a PNG file's bytes."""
    kopf = None
    palette = b""
    transparenz = b""
    idat = bytearray()
    for art, inhalt in bloecke(daten):
        if art == b"IHDR":
            kopf = struct.unpack(">IIBBBBB", inhalt)
        elif art == b"PLTE":
            palette = inhalt
        elif art == b"tRNS":
            transparenz = inhalt
        elif art == b"IDAT":
            idat += inhalt
    if kopf is None:
        raise Fehler("has no IHDR")
    breite, hoehe, tiefe, farbart, _, _, zeilensprung = kopf
    if farbart not in KANAELE:
        raise Fehler(f"has the unknown colour type {farbart}")
    if zeilensprung:
        raise Fehler("is interlaced: save it without interlacing")
    if tiefe != 8 and not (farbart in (0, 3) and tiefe in (1, 2, 4)):
        raise Fehler(f"has {tiefe} bits per channel: save it with 8")
    if not 0 < breite <= 4096 or not 0 < hoehe <= 4096:
        raise Fehler(f"is {breite} x {hoehe} pixels: an icon is at most 4096 x 4096")
    kanaele = KANAELE[farbart]
    zeilenbytes = (breite * kanaele * tiefe + 7) // 8
    try:
        roh = zlib.decompress(bytes(idat))
    except zlib.error as e:
        raise Fehler(f"has damaged image data ({e})") from None
    werte = entfiltern(roh, breite, hoehe, max(1, kanaele * tiefe // 8), zeilenbytes)
    rgba = bytearray(breite * hoehe * 4)
    for y in range(hoehe):
        zeile = werte[y * zeilenbytes:(y + 1) * zeilenbytes]
        if tiefe < 8:
            pro_byte = 8 // tiefe
            maske = (1 << tiefe) - 1
            zeile = bytes((zeile[x // pro_byte] >> (8 - tiefe * (x % pro_byte + 1))) & maske for x in range(breite))
        for x in range(breite):
            z = (y * breite + x) * 4
            if farbart == 3:
                i = zeile[x]
                if 3 * i + 3 > len(palette):
                    raise Fehler("has a pixel outside its palette")
                rgba[z:z + 3] = palette[3 * i:3 * i + 3]
                rgba[z + 3] = transparenz[i] if i < len(transparenz) else 255
            elif farbart in (0, 4):
                g = zeile[x * kanaele]
                if tiefe < 8:
                    g = g * 255 // ((1 << tiefe) - 1)
                rgba[z:z + 3] = bytes((g, g, g))
                rgba[z + 3] = zeile[x * 2 + 1] if farbart == 4 else 255
            else:
                rgba[z:z + 3] = zeile[x * kanaele:x * kanaele + 3]
                rgba[z + 3] = zeile[x * 4 + 3] if farbart == 6 else 255
    return breite, hoehe, bytes(rgba)


def skalieren(breite, hoehe, rgba, groesse):
    """The picture in a groesse x groesse square, as the module says."""
    massstab = min(groesse / breite, groesse / hoehe)
    b, h = max(1, round(breite * massstab)), max(1, round(hoehe * massstab))
    x0, y0 = (groesse - b) // 2, (groesse - h) // 2
    aus = bytearray(groesse * groesse * 4)
    for y in range(h):
        sy0, sy1 = y * hoehe // h, max(y * hoehe // h + 1, (y + 1) * hoehe // h)
        for x in range(b):
            sx0, sx1 = x * breite // b, max(x * breite // b + 1, (x + 1) * breite // b)
            # The mean weighted by alpha, so transparent pixels lend no colour.
            summe = [0, 0, 0, 0]
            for sy in range(sy0, sy1):
                for sx in range(sx0, sx1):
                    q = (sy * breite + sx) * 4
                    a = rgba[q + 3]
                    summe[0] += rgba[q] * a
                    summe[1] += rgba[q + 1] * a
                    summe[2] += rgba[q + 2] * a
                    summe[3] += a
            n = (sy1 - sy0) * (sx1 - sx0)
            z = ((y0 + y) * groesse + x0 + x) * 4
            if summe[3]:
                aus[z:z + 3] = bytes((summe[i] + summe[3] // 2) // summe[3] for i in range(3))
            aus[z + 3] = (summe[3] + n // 2) // n
    return bytes(aus)


def main():
    if len(sys.argv) != 4 or not sys.argv[2].isdigit() or not 16 <= int(sys.argv[2]) <= 1024:
        sys.exit(f"usage: {sys.argv[0]} IN.png SIZE OUT.png (SIZE 16 to 1024)")
    quelle, groesse, ziel = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    try:
        with open(quelle, "rb") as f:
            breite, hoehe, rgba = png_lesen(f.read())
    except (OSError, Fehler) as e:
        sys.exit(f"the page's icon {quelle} {e}")
    png_schreiben(ziel, groesse, groesse, skalieren(breite, hoehe, rgba, groesse))


if __name__ == "__main__":
    main()
