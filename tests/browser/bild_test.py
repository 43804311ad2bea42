#!/usr/bin/env python3
"""Keeping a picture in a web page: on examples/malen's page B saves the board
as malen.png and F ... F films it as malen.gif; each arrives as a download,
and its picture (the film's last frame) is the board the canvas shows, cell
by cell. The files are decoded here, with nothing of the library's."""

import struct
import zlib

from selenium.webdriver.common.actions.action_builder import ActionBuilder

from seite import Fehler, ausfuehren

B, H = 400, 500


def png_lesen(daten):
    """The rows of an 8-bit grey PNG as strings of '#' (0) and '.' (255)."""
    if daten[:8] != b"\x89PNG\r\n\x1a\n":
        raise Fehler("malen.png is no PNG")
    i, idat, kopf = 8, b"", None
    while i < len(daten):
        laenge, art = struct.unpack(">I4s", daten[i:i + 8])
        inhalt = daten[i + 8:i + 8 + laenge]
        if art == b"IHDR":
            kopf = struct.unpack(">IIBBBBB", inhalt)
        elif art == b"IDAT":
            idat += inhalt
        i += 12 + laenge
    b, h, tiefe, farbart = kopf[:4]
    if (b, h, tiefe, farbart) != (B, H, 8, 0):
        raise Fehler(f"malen.png is {b} x {h}, depth {tiefe}, colour type {farbart}")
    roh = zlib.decompress(idat)
    zeilen, oben = [], bytearray(b)
    for y in range(h):
        filter_art, z = roh[y * (b + 1)], bytearray(roh[y * (b + 1) + 1:(y + 1) * (b + 1)])
        for x in range(b):
            links = z[x - 1] if x else 0
            ol = oben[x - 1] if x else 0
            if filter_art == 1:
                z[x] = (z[x] + links) & 255
            elif filter_art == 2:
                z[x] = (z[x] + oben[x]) & 255
            elif filter_art == 3:
                z[x] = (z[x] + (links + oben[x]) // 2) & 255
            elif filter_art == 4:
                p = links + oben[x] - ol
                pa, pb, pc = abs(p - links), abs(p - oben[x]), abs(p - ol)
                z[x] = (z[x] + (links if pa <= pb and pa <= pc else oben[x] if pb <= pc else ol)) & 255
        oben = z
        zeilen.append("".join("#" if v == 0 else "." if v == 255 else "?" for v in z))
    return zeilen


def lzw(daten, min_bits):
    klar, ende = 1 << min_bits, (1 << min_bits) + 1
    bits, tabelle = min_bits + 1, [bytes([i]) for i in range(klar)] + [b"", b""]
    aus, vorher, puffer, n, i = bytearray(), None, 0, 0, 0
    while True:
        while n < bits:
            if i >= len(daten):
                return aus
            puffer |= daten[i] << n
            i, n = i + 1, n + 8
        code, puffer, n = puffer & ((1 << bits) - 1), puffer >> bits, n - bits
        if code == klar:
            bits, tabelle, vorher = min_bits + 1, tabelle[:klar + 2], None
            continue
        if code == ende:
            return aus
        if code < len(tabelle):
            eintrag = tabelle[code]
        elif code == len(tabelle) and vorher is not None:
            eintrag = vorher + vorher[:1]
        else:
            raise Fehler("malen.gif has a broken LZW code")
        aus += eintrag
        if vorher is not None:
            tabelle.append(vorher + eintrag[:1])
            if len(tabelle) == 1 << bits and bits < 12:
                bits += 1
        vorher = eintrag


def gif_lesen(daten):
    """The film's frames, each the whole picture so far as rows of '#' and
    '.', and their delays in hundredths of a second."""
    if daten[:6] != b"GIF89a":
        raise Fehler("malen.gif is no GIF89a")
    b, h, packed = struct.unpack("<HHB", daten[6:11])
    if (b, h) != (B, H) or not packed & 0x80:
        raise Fehler(f"malen.gif is {b} x {h}, flags {packed:#x}")
    n = 2 << (packed & 7)
    palette = [daten[13 + 3 * k:16 + 3 * k] for k in range(n)]
    bild = [["."] * B for _ in range(H)]
    bilder, verzoegerungen, verzoegerung, i = [], [], 0, 13 + 3 * n

    def bloecke(i):
        teile = []
        while daten[i]:
            teile.append(daten[i + 1:i + 1 + daten[i]])
            i += 1 + daten[i]
        return b"".join(teile), i + 1

    while daten[i] != 0x3B:
        if daten[i] == 0x21:
            art = daten[i + 1]
            inhalt, i = bloecke(i + 2)
            if art == 0xF9:
                verzoegerung = struct.unpack("<H", inhalt[1:3])[0]
        elif daten[i] == 0x2C:
            x0, y0, w, hh, packed = struct.unpack("<HHHHB", daten[i + 1:i + 10])
            if packed & 0xC0:
                raise Fehler("malen.gif has a local palette or interlacing")
            if x0 + w > B or y0 + hh > H:
                raise Fehler("a frame of malen.gif leaves the picture")
            min_bits = daten[i + 10]
            gepackt, i = bloecke(i + 11)
            pixel = lzw(gepackt, min_bits)
            if len(pixel) < w * hh:
                raise Fehler(f"a frame of malen.gif has {len(pixel)} of its {w * hh} pixels")
            for y in range(hh):
                for x in range(w):
                    bild[y0 + y][x0 + x] = "#" if palette[pixel[y * w + x]] == b"\0\0\0" else "."
            bilder.append(["".join(z) for z in bild])
            verzoegerungen.append(verzoegerung)
        else:
            raise Fehler(f"malen.gif has an unknown block {daten[i]:#x}")
    return bilder, verzoegerungen


def ziehen(s, von, nach):
    aktion = ActionBuilder(s.d)
    zeiger = aktion.pointer_action
    zeiger.move_to_location(*s._im_fenster(*von))
    zeiger.pointer_down()
    zeiger.move_to_location(*s._im_fenster(von[0] + 1, von[1] + 1))
    zeiger.move_to_location(*s._im_fenster(*nach))
    zeiger.pointer_up()
    aktion.perform()


def gleiche_zellen(name, zeilen, s):
    """Every cell of the picture against the board on the canvas."""
    s.lesen()
    tafel = [z[:B] for z in s.bild[:H]]
    falsch = [(x, y) for y in range(H) for x in range(B) if zeilen[y][x] != tafel[y][x]]
    if falsch:
        x, y = falsch[0]
        raise Fehler(f"{name}: {len(falsch)} cells differ from the canvas, the first at ({x}, {y}): "
                     f"{zeilen[y][x]!r} in the file, {tafel[y][x]!r} on the canvas")


def test(s):
    s.oeffnen("malen.html")

    def stift(s):
        return s.gleicher_ausschnitt(197, 247, "..###..", ".#...#.", "#.....#")
    s.warte_auf_bild(stift)

    s.tasten("b")
    gleiche_zellen("malen.png", png_lesen(s.warte_auf_download("malen.png")), s)

    s.tasten("f")
    ziehen(s, (200, 250), (300, 350))

    def gemalt(s):
        return s.ausschnitt(197, 247, 7, 1) == ["......."]  # the pen has left the middle
    s.warte_auf_bild(gemalt)
    s.tasten("f")
    bilder, verzoegerungen = gif_lesen(s.warte_auf_download("malen.gif"))
    if len(bilder) < 2:
        raise Fehler(f"malen.gif has {len(bilder)} frame(s); the page changed while it was filmed")
    gleiche_zellen("malen.gif's last frame", bilder[-1], s)
    print(f"ok: malen.png, malen.gif with {len(bilder)} frames over {sum(verzoegerungen)} hundredths")


ausfuehren(test)
