#!/usr/bin/env python3
"""A page's icon from a program's own PNG (resources/symbol_skalieren.py):
the kinds of PNG that drawing programs write are read alike, the picture is
centred whole in the square (enlarged as blocks, reduced as means), and
what it cannot read it refuses in words.

    tests/symbol_skalieren_test.py SOURCE-DIR"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

QUELLE = os.path.abspath(sys.argv[1])
SKRIPT = os.path.join(QUELLE, "resources", "symbol_skalieren.py")
sys.path.insert(0, os.path.join(QUELLE, "resources"))
from png import block, png_schreiben  # noqa: E402
from symbol_skalieren import png_lesen  # noqa: E402

# An ASCII raster's pixels: black, white, grey (a mean of the two) and
# transparent.
FARBEN = {"#": (0, 0, 0, 255), ".": (255, 255, 255, 255), "o": (128, 128, 128, 255), " ": (0, 0, 0, 0)}


def als_raster(breite, hoehe, rgba):
    zeilen = []
    for y in range(hoehe):
        zeile = ""
        for x in range(breite):
            p = tuple(rgba[(y * breite + x) * 4:(y * breite + x) * 4 + 4])
            zeichen = [z for z, f in FARBEN.items() if (f == p or (z == " " and p[3] == 0))]
            zeile += zeichen[0] if zeichen else "?"
        zeilen.append(zeile)
    return zeilen


def aus_raster(*zeilen):
    return len(zeilen[0]), len(zeilen), b"".join(bytes(FARBEN[z]) for zeile in zeilen for z in zeile)


def png(breite, hoehe, tiefe, farbart, zeilen, extra=b"", filter_art=0, zeilensprung=0):
    """A PNG of rows given as raw bytes, each with the filter `filter_art`
    (0 none, 1 Sub: each byte less the one a pixel to its left)."""
    bpp = max(1, {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[farbart] * tiefe // 8)
    roh = b""
    for zeile in zeilen:
        if filter_art == 1:
            zeile = bytes((zeile[i] - (zeile[i - bpp] if i >= bpp else 0)) & 255 for i in range(len(zeile)))
        roh += bytes((filter_art,)) + zeile
    return (b"\x89PNG\r\n\x1a\n" +
            block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, tiefe, farbart, 0, 0, zeilensprung)) +
            extra + block(b"IDAT", zlib.compress(roh)) + block(b"IEND", b""))


fehler = []


def gleich(name, gesehen, erwartet):
    if gesehen != list(erwartet):
        fehler.append(f"{name}:\n  expected\n    " + "\n    ".join(erwartet) + "\n  got\n    " +
                      "\n    ".join(gesehen))


# --- The same 4 x 2 picture from each kind of PNG ---------------------------------------------
BILD = ("#..#", "  ##")
erwartet = als_raster(*aus_raster(*BILD))
rgba_zeilen = [b"".join(bytes(FARBEN[z]) for z in zeile) for zeile in BILD]
# The palette: 0 black, 1 white, 2 transparent; 1-bit cannot hold 3, so the
# 1-bit picture has no transparency and its own expectation.
palette = block(b"PLTE", bytes((0, 0, 0, 255, 255, 255, 0, 0, 0))) + block(b"tRNS", bytes((255, 255, 0)))
index = {"#": 0, ".": 1, " ": 2}
arten = [
    ("RGBA, 8 bits", png(4, 2, 8, 6, rgba_zeilen), erwartet),
    ("RGBA, rows filtered (Sub)", png(4, 2, 8, 6, rgba_zeilen, filter_art=1), erwartet),
    ("palette of 8 bits with transparency", png(4, 2, 8, 3, [bytes(index[z] for z in zeile) for zeile in BILD],
                                                 palette), erwartet),
    ("palette of 2 bits with transparency",
     png(4, 2, 2, 3, [bytes((sum(index[z] << (6 - 2 * i) for i, z in enumerate(zeile)),)) for zeile in BILD],
         palette), erwartet),
    ("grey of 1 bit", png(4, 2, 1, 0, [bytes((0b01100000,)), bytes((0b00000000,))]), ["#..#", "####"]),
    ("grey and alpha, 8 bits",
     png(4, 2, 8, 4, [b"".join(bytes((FARBEN[z][0], FARBEN[z][3])) for z in zeile) for zeile in BILD]), erwartet),
    ("RGB, 8 bits", png(4, 2, 8, 2, [b"".join(bytes(FARBEN[z][:3]) for z in "#..#")] * 2), ["#..#", "#..#"]),
]
for name, daten, soll in arten:
    gleich(name, als_raster(*png_lesen(daten)), soll)

# --- Scaled into the square -------------------------------------------------------------------
with tempfile.TemporaryDirectory() as ordner:
    def skaliert(name, bild, groesse):
        ein, aus = os.path.join(ordner, "ein.png"), os.path.join(ordner, "aus.png")
        png_schreiben(ein, *aus_raster(*bild))
        subprocess.run([sys.executable, SKRIPT, ein, str(groesse), aus], check=True)
        with open(aus, "rb") as f:
            b, h, rgba = png_lesen(f.read())
        if (b, h) != (groesse, groesse):
            fehler.append(f"{name}: {b} x {h} pixels, not {groesse} x {groesse}")
        return als_raster(b, h, rgba)

    # Enlarged 4 times into 16 x 16 (a 4 x 2 picture: as wide as the square,
    # in its middle rows): each pixel a 4 x 4 block.
    gleich("4 x 2 enlarged to 16", skaliert("4 x 2 enlarged", BILD, 16),
           [" " * 16] * 4 + ["####........####"] * 4 + ["        ########"] * 4 + [" " * 16] * 4)
    # Reduced by half: each pixel the mean of a 2 x 2 block; a checkerboard of
    # single pixels becomes grey, the halves of black and white stay.
    schach = tuple("".join("#." [(x + y) % 2] for x in range(32)) for y in range(16))
    halb = tuple("#" * 16 + "." * 16 for _ in range(32))
    gleich("32 x 16 checkerboard reduced to 16", skaliert("checkerboard", schach, 16),
           [" " * 16] * 4 + ["o" * 16] * 8 + [" " * 16] * 4)
    gleich("32 x 32 halves reduced to 16", skaliert("halves", halb, 16), ["#" * 8 + "." * 8] * 16)

    # --- Refused in words ---------------------------------------------------------------------
    ablehnungen = [
        ("not a PNG", b"GIF89a", "is no PNG"),
        ("interlaced", png(4, 2, 8, 6, rgba_zeilen, zeilensprung=1), "is interlaced"),
        ("16 bits", png(1, 1, 16, 6, [bytes(8)]), "has 16 bits per channel"),
        ("too few rows", png(4, 2, 8, 6, rgba_zeilen[:1]), "has fewer rows than its height"),
    ]
    for name, daten, text in ablehnungen:
        ein = os.path.join(ordner, "falsch.png")
        with open(ein, "wb") as f:
            f.write(daten)
        lauf = subprocess.run([sys.executable, SKRIPT, ein, "16", os.path.join(ordner, "x.png")],
                              capture_output=True, text=True)
        if lauf.returncode == 0 or text not in lauf.stderr or "Traceback" in lauf.stderr:
            fehler.append(f"{name}: exit {lauf.returncode}, said {lauf.stderr.strip()!r}, not {text!r}")

if fehler:
    print("FEHLER: " + "\nFEHLER: ".join(fehler), file=sys.stderr)
    sys.exit(1)
print("ok")
