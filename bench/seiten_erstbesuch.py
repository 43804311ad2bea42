#!/usr/bin/env python3
"""The game's page on a first visit against a reload: the game sets its tick
from how long its first drawing of the wall took (the printed "Zeit:" is
that time in units of 180 us, which is the tick's extra wait in ms), so a first visit whose calibration measured
the browser's compiler rather than the drawing plays slowly for good.

    bench/seiten_erstbesuch.py PAGES-FOLDER [profiles] [seconds]

For each of several fresh browser profiles (headless Chromium, software
WebGL, as the browser tests run): the first visit's "Zeit:" and the frames a
second while it plays, then the same after a reload (served by the page's
service worker, from its cache). Prints each profile's figures; then for
first visits and reloads apart the median and the worst of "Zeit:" and of
the frames a second, the largest difference of "Zeit:" in each direction
(a reload slower than its first visit is as wrong as the reverse), and the
load average before and after.
"""

import os
import statistics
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
    last = os.getloadavg()[0]
    print(f"{profile} fresh profiles, {dauer:g} s of play each; load average {last:.2f}")
    erste, neue = [], []
    for i in range(profile):
        with Seite(sys.argv[1], lesbar=False) as seite:
            erste.append(spielen(seite, dauer))
            neue.append(spielen(seite, dauer))
        print(f"profile {i + 1}: first visit Zeit {erste[-1][0]:3d}, {erste[-1][1]:5.1f} frames/s;"
              f"  reload Zeit {neue[-1][0]:3d}, {neue[-1][1]:5.1f} frames/s", flush=True)
    for name, besuche in (("first visit", erste), ("reload", neue)):
        zeiten = [z for z, _ in besuche]
        frames = [f for _, f in besuche]
        print(f"{name:11s}: Zeit median {statistics.median(zeiten):4g}, worst {max(zeiten):3d};"
              f"  frames/s median {statistics.median(frames):5.1f}, worst {min(frames):5.1f}")
    # Zeit is the tick's extra wait in ms: a difference is ms per tick.
    langsamer = max(n[0] - e[0] for e, n in zip(erste, neue))
    schneller = max(e[0] - n[0] for e, n in zip(erste, neue))
    print(f"largest reload - first visit: Zeit {langsamer:+d}; largest first visit - reload: Zeit {schneller:+d}"
          f" (ms of wait per tick); load average {last:.2f} before, {os.getloadavg()[0]:.2f} after")


if __name__ == "__main__":
    main()
