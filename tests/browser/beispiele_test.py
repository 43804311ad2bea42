#!/usr/bin/env python3
"""Every program's page but the game's (which spiel_test.py plays) loads: the
board's frame and the toolbar show, and the console has no error. The pages
are those of the index, so a new example is tested by being built."""

import os
import re
import time

from seite import Fehler, ausfuehren


def leiste_gezeigt(s):
    # The labels' grey along the bottom row.
    return any("?" in z for z in s.bild[-30:])


def test(s):
    with open(os.path.join(s.ordner, "index.html"), encoding="utf-8") as f:
        seiten = [n for n in re.findall(r'href="([^"]+\.html)"', f.read()) if n != "fasshupf.html"]
    if not seiten:
        raise Fehler("the index lists no example pages")
    for name in seiten:
        dauer = s.oeffnen(name)
        s.warte_auf_bild(leiste_gezeigt)
        time.sleep(1)  # what the program does right after its start
        fehler = s.fehlermeldungen()
        if fehler:
            raise Fehler(f"errors in the console of {name}:\n" + "\n".join(fehler))
        print(f"ok {name} (first frame after {dauer:.2f} s)")


ausfuehren(test)
