#!/usr/bin/env python3
"""Pages side by side, as a visitor gets them: their weight and their first
frame, against the least a page can do, measured in the same run.

    bench/seiten_vergleich.py FOLDER:PAGE [FOLDER:PAGE ...] [--profile N]

for example build/browser/seiten:fasshupf and a program's page folder built
against the web kit (its build/web/seite and its name). For each page: its
files' sizes (raw, and the gzip and Brotli copies the build makes), the bytes
a fresh profile's first visit transferred (as the page's resource timing
counts them, headers included; the server sends the Brotli copies, as
scripts/seitenserver.py does), the time from navigation to the first frame
on the first visit of N fresh profiles, and on N reloads served from the
service worker's cache. The yardstick is the bare page (bench/nackt/nackt.html:
no program, one WebGL 2 quad), opened the same way beside each page: no page
can show its first frame sooner. Headless Chromium with software WebGL, as the
browser tests run.
"""

import argparse
import os
import statistics
import sys

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "browser"))

from seite import Seite, seitenkopie  # noqa: E402
from seiten_frames import UEBERTRAGEN  # noqa: E402


def dateien(seite):
    return [f"{seite}.html", f"{seite}.js", f"{seite}.wasm", f"{seite}.worker.js", f"{seite}.data"]


def gewicht(ordner, seite):
    """The page's files' sizes: raw, gzip, Brotli (bytes)."""
    summe = [0, 0, 0]
    for name in dateien(seite):
        for i, endung in enumerate(("", ".gz", ".br")):
            pfad = os.path.join(ordner, name + endung)
            summe[i] += os.path.getsize(pfad) if os.path.isfile(pfad) else 0
    return summe


def messen(ordner, seite, profile, dienst=True):
    """First frames (fresh profiles, reloads) and bytes of a first visit. A
    page with the service worker reloads once it keeps its files (the bare
    page has none: it reloads from the browser's cache)."""
    frisch, neu, uebertragen = [], [], []
    for i in range(profile):
        with Seite(ordner, lesbar=False) as s:
            frisch.append(s.oeffnen(f"{seite}.html"))
            uebertragen.append(s.d.execute_script(UEBERTRAGEN))
            if i == profile - 1:
                if dienst:
                    s.warte_bis_behalten(dateien(seite))
                neu = [s.oeffnen(f"{seite}.html") for _ in range(profile)]
    return frisch, neu, uebertragen


def main():
    argumente = argparse.ArgumentParser()
    argumente.add_argument("seiten", nargs="+", metavar="FOLDER:PAGE")
    argumente.add_argument("--profile", type=int, default=3)
    a = argumente.parse_args()
    with open(os.path.join(HIER, "nackt", "nackt.html"), encoding="utf-8") as f:
        nackt = f.read()
    print(f"{a.profile} fresh profiles and {a.profile} reloads each; load average {os.getloadavg()[0]:.2f}")
    print(f"{'page':14s} {'raw':>9s} {'gzip':>9s} {'br':>9s} {'sent':>9s}   first frame fresh / reload (median, s)")
    for eintrag in a.seiten:
        ordner, _, seite = eintrag.rpartition(":")
        ordner = os.path.abspath(ordner)
        with seitenkopie(ordner, {"nackt.html": nackt}) as kopie:
            frisch, neu, uebertragen = messen(kopie, seite, a.profile)
            grenze, grenze_neu, _ = messen(kopie, "nackt", a.profile, dienst=False)
        roh, gz, br = gewicht(ordner, seite)
        print(f"{seite:14s} {roh:9d} {gz:9d} {br:9d} {int(statistics.median(uebertragen)):9d}"
              f"   {statistics.median(frisch):.2f} / {statistics.median(neu):.2f}"
              f"   (bare page beside it: {statistics.median(grenze):.2f} / {statistics.median(grenze_neu):.2f})",
              flush=True)
    print(f"load average {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
