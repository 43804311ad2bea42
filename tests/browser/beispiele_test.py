#!/usr/bin/env python3
"""Every program's page but the game's (which spiel_test.py plays) loads: the
board's frame and the toolbar show, the program's start runs (it draws, then
its page rests or its picture moves on), and the console has no error. The
pages are those of the index, so a new example is tested by being built."""

import os
import re

from seite import Fehler, ausfuehren


def leiste_gezeigt(s):
    # The labels' grey along the bottom row.
    return any("?" in z for z in s.bild[-30:])


def programm_gezeichnet(s):
    # Something black inside the board's frame (rows 1-498, columns 1-398):
    # the run function has drawn.
    return any("#" in z[1:399] for z in s.bild[1:499])


# The page's frames until it rests (`ruhe` animation frames in a row without
# a frame of its own: a start that has ended) or has drawn `weiter` frames
# more (a program whose loop runs on), at most `hoechstens` animation frames;
# tells which, or "-" for neither.
NACH_DEM_START = """
const [ruhe, weiter, hoechstens, fertig] = arguments;
let n = 0, still = 0, rufe = window.__rufe;
const frames = window.__frames;
const schritt = () => {
  n++;
  still = window.__rufe === rufe ? still + 1 : 0;
  rufe = window.__rufe;
  if (still >= ruhe) fertig("rests");
  else if (window.__frames - frames >= weiter) fertig("moves");
  else if (n >= hoechstens) fertig("-");
  else window.__rafEcht(schritt);
};
window.__rafEcht(schritt);"""


def test(s):
    with open(os.path.join(s.ordner, "index.html"), encoding="utf-8") as f:
        seiten = [n for n in re.findall(r'href="([^"]+\.html)"', f.read()) if n != "fasshupf.html"]
    if not seiten:
        raise Fehler("the index lists no example pages")
    for name in seiten:
        dauer = s.oeffnen(name)
        s.warte_auf_bild(leiste_gezeigt)
        # The errors of the program's start are in the console once it has
        # drawn and then come to rest or moves on.
        s.warte_auf_bild(programm_gezeichnet, 10)
        danach = s.d.execute_async_script(NACH_DEM_START, 30, 10, 600)
        fehler = s.fehlermeldungen()
        if fehler:
            raise Fehler(f"errors in the console of {name}:\n" + "\n".join(fehler))
        if danach == "-":
            raise Fehler(f"{name} neither came to rest nor went on drawing after its start")
        print(f"ok {name} (first frame after {dauer:.2f} s; then it {danach})")


ausfuehren(test)
