#!/usr/bin/env python3
"""Writes an RGBA PAM (resources/symbole.cpp's output) as a PNG:

    resources/png.py IN.pam OUT.png

Standard library only, so the browser build can make the pages' icons
without ImageMagick."""

import struct
import sys
import zlib


def pam_lesen(pfad):
    with open(pfad, "rb") as f:
        daten = f.read()
    kopf, trenner, pixel = daten.partition(b"ENDHDR\n")
    if not trenner:
        sys.exit(f"png: {pfad} is no PAM")
    felder = dict(z.split(None, 1) for z in kopf.decode("ascii").splitlines()[1:] if " " in z)
    breite, hoehe = int(felder["WIDTH"]), int(felder["HEIGHT"])
    if felder.get("DEPTH") != "4" or felder.get("MAXVAL") != "255" or len(pixel) != breite * hoehe * 4:
        sys.exit(f"png: {pfad} is no 8-bit RGBA PAM of its size")
    return breite, hoehe, pixel


def block(art, inhalt):
    return struct.pack(">I", len(inhalt)) + art + inhalt + struct.pack(">I", zlib.crc32(art + inhalt))


def png_schreiben(pfad, breite, hoehe, pixel):
    """Writes `pixel` (8-bit RGBA, row after row) as the PNG `pfad`."""
    zeile = breite * 4
    # Filter type 0 (none) before every row.
    roh = b"".join(b"\0" + pixel[y * zeile:(y + 1) * zeile] for y in range(hoehe))
    png = (b"\x89PNG\r\n\x1a\n" + block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 6, 0, 0, 0)) +
           block(b"IDAT", zlib.compress(roh, 9)) + block(b"IEND", b""))
    with open(pfad, "wb") as f:
        f.write(png)


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} IN.pam OUT.png")
    breite, hoehe, pixel = pam_lesen(sys.argv[1])
    png_schreiben(sys.argv[2], breite, hoehe, pixel)


if __name__ == "__main__":
    main()
