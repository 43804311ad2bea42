#!/usr/bin/env python3
"""The game's page on a first visit against a reload: the game sets its tick
from how long its first drawing of the wall took (the printed "Zeit:" is
that time in units of 180 us, which is the tick's extra wait in ms), so a first visit whose calibration measured
the browser's compiler rather than the drawing plays slowly for good.

    bench/seiten_erstbesuch.py PAGES-FOLDER [profiles] [seconds]

For each of several fresh browser profiles (headless Chromium, software
WebGL, as the browser tests run): the first visit's "Zeit:" and the frames a
second while it plays, then the same after a reload. Prints each profile's
figures, the largest difference of "Zeit:" between a first visit and its
reload, and the load average.
"""

import os
import sys
import time

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "browser"))

from seite import Seite  # noqa: E402
from seiten_frames import EINSCHWINGEN, messen  # noqa: E402


def spielen(seite, dauer):
    """Opens the game, starts it; its "Zeit:" and its frames a second."""
    seite.oeffnen("fasshupf.html")
    zeit = int(seite.warte_auf_muster(r"^Zeit:  [0-9]+$", 20).split()[1])
    seite.tasten(" ")
    seite.warte_auf_zeile(" faesser:  3   m: Man 70 80")
    time.sleep(EINSCHWINGEN / 3)
    return zeit, messen(seite, dauer, tasten=True)[0]


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(f"usage: {sys.argv[0]} PAGES-FOLDER [profiles] [seconds]")
    profile = int(sys.argv[2]) if len(sys.argv) >= 3 else 5
    dauer = float(sys.argv[3]) if len(sys.argv) == 4 else 3
    print(f"{profile} fresh profiles, {dauer:g} s of play each; load average {os.getloadavg()[0]:.2f}")
    abstand = 0
    for i in range(profile):
        with Seite(sys.argv[1], lesbar=False) as seite:
            erst = spielen(seite, dauer)
            neu = spielen(seite, dauer)
        abstand = max(abstand, erst[0] - neu[0])
        print(f"profile {i + 1}: first visit Zeit {erst[0]:3d}, {erst[1]:5.1f} frames/s;"
              f"  reload Zeit {neu[0]:3d}, {neu[1]:5.1f} frames/s", flush=True)
    print(f"largest first visit - reload: Zeit {abstand:+d} (ms of wait per tick);"
          f" load average {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
