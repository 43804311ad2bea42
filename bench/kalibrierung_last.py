#!/usr/bin/env python3
"""The game's speed calibration on a loaded machine: repeated starts while a
busy loop runs on each core, and the "Zeit:" each start printed (the tick's
extra wait in ms, from how long the start wall took to draw). A steady
calibration gives every start about the same; one that a pre-emption spoils
gives a few starts a tick many times too slow.

    bench/kalibrierung_last.py desktop PROGRAM [starts]
    bench/kalibrierung_last.py seite PAGES-FOLDER [starts]
    bench/kalibrierung_last.py firefox PAGES-FOLDER [starts]

desktop starts PROGRAM (the game) in the display in $DISPLAY (the real
window: scripts/anzeige.sh gives one) once per start; seite opens the game's
page in headless Chromium as the browser tests run it, a first visit and
then new visits; firefox does the same in Firefox ESR (in $DISPLAY too,
tests/browser/fuchs.py). Prints each start's "Zeit:", their median and worst, the bound
2 x median + 3, the starts beyond it, and the load average before and after.
"""

import multiprocessing
import os
import re
import statistics
import subprocess
import sys
import time

HIER = os.path.dirname(os.path.abspath(__file__))
ZEIT = re.compile(r"^Zeit:  ([0-9]+)$")


def schleife():
    while True:
        pass


def desktop(programm, starts):
    if not os.environ.get("DISPLAY"):
        sys.exit("desktop: no $DISPLAY (source scripts/anzeige.sh; anzeige_bereitstellen)")
    zeiten = []
    for _ in range(starts):
        p = subprocess.Popen([programm], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            frist = time.monotonic() + 30
            for zeile in p.stdout:
                treffer = ZEIT.match(zeile.rstrip("\n"))
                if treffer:
                    zeiten.append(int(treffer.group(1)))
                    break
                if time.monotonic() > frist:
                    break
            else:
                sys.exit(f"desktop: {programm} ended without a Zeit line")
        finally:
            p.terminate()
            p.wait(10)
        yield zeiten[-1]


def seite(ordner, starts, firefox=False):
    sys.path.insert(0, os.path.join(HIER, "..", "tests", "browser"))
    from seite import Seite  # noqa: E402

    if firefox:
        from fuchs import Fuchsseite as Seite  # noqa: E402,F811
    with Seite(os.path.abspath(ordner), lesbar=False) as s:
        for _ in range(starts):
            s.oeffnen("fasshupf.html")
            yield int(s.warte_auf_muster(r"^Zeit:  [0-9]+$", 30).split()[1])


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("desktop", "seite", "firefox"):
        sys.exit(f"usage: {sys.argv[0]} desktop PROGRAM [starts] | seite|firefox PAGES-FOLDER [starts]")
    starts = int(sys.argv[3]) if len(sys.argv) == 4 else 10
    last = os.getloadavg()[0]
    kerne = os.cpu_count() or 1
    schleifen = [multiprocessing.Process(target=schleife, daemon=True) for _ in range(kerne)]
    for s in schleifen:
        s.start()
    try:
        if sys.argv[1] == "desktop":
            messung = desktop(sys.argv[2], starts)
        else:
            messung = seite(sys.argv[2], starts, firefox=sys.argv[1] == "firefox")
        zeiten = []
        for z in messung:
            zeiten.append(z)
            print(f"start {len(zeiten):2d}: Zeit {z:3d}", flush=True)
    finally:
        for s in schleifen:
            s.terminate()
    median = statistics.median(zeiten)
    grenze = 2 * median + 3
    darueber = [z for z in zeiten if z > grenze]
    print(f"{sys.argv[1]}, {starts} starts beside {kerne} busy loops: Zeit {' '.join(map(str, zeiten))}")
    print(f"median {median:g}, worst {max(zeiten)}, bound 2 x median + 3 = {grenze:g}: "
          f"{len(darueber)} beyond it; load average {last:.2f} before, {os.getloadavg()[0]:.2f} after")


if __name__ == "__main__":
    main()
