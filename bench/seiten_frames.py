#!/usr/bin/env python3
"""The game's page in a headless Chromium while it plays, against a yardstick
measured in the same run: the bare page (bench/nackt/nackt.html), which at
every animation frame only changes, uploads and draws an image of the board's
size with WebGL 2, the least any page showing a changing board must do. Both
run in the same browser, one after the other, with software WebGL
(SwiftShader), as the browser tests run them.

    bench/seiten_frames.py PAGES-FOLDER [seconds]     (build/browser/seiten)

Prints for the game's page: its files' sizes (raw, and the gzip and Brotli
copies the build makes), the bytes a fresh profile's first visit transferred
(as the page's resource timing counts them, headers included), the time from
navigation to the first frame on the first visit of fresh profiles and on
reloads served from the service worker's cache, and on a fresh profile's
first visit over a network as DevTools emulates it (20 Mbit/s, 40 ms round
trip: on this machine's own server the bytes cost nothing); and for both
pages: the
frames drawn a second and
the CPU share (user + system time from /proc, in % of one core) of the
renderer process, which runs the page and all the program's threads, and of
the GPU process, which runs SwiftShader; and the same CPU shares of the
game's start screen at rest (the wall drawn, nothing changing) over the same
time. The game is kept playing as
bench/frame_cpu.sh keeps it: Space starts it, a key every 200 ms ("Down",
which does nothing while a game runs) starts the next one at once.
"""

import os
import sys
import time

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "browser"))

from selenium.webdriver.common.keys import Keys  # noqa: E402

from seite import Seite, seitenkopie  # noqa: E402

EINSCHWINGEN = 3  # seconds before measuring
FRISCH = 3  # fresh profiles
NEU_LADEN = 3  # reloads from the service worker's cache
SEITE = "fasshupf"
DATEIEN = [f"{SEITE}.html", f"{SEITE}.js", f"{SEITE}.wasm", f"{SEITE}.worker.js", f"{SEITE}.data"]
# A network as a phone's or a home's (DevTools' emulation of the page's requests).
NETZ = {"offline": False, "latency": 40, "downloadThroughput": 20e6 / 8, "uploadThroughput": 5e6 / 8}
UEBERTRAGEN = """
return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
  .reduce((summe, e) => summe + e.transferSize, 0);"""
HZ = os.sysconf("SC_CLK_TCK")


def prozesse(wurzel, art):
    """The pids of the processes of type `art` below process `wurzel` (the
    browser's driver). Chromium rewrites its children's command lines, so
    the type is looked for anywhere in them."""
    eltern = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                eltern[int(pid)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
    unter = {wurzel}
    for _ in range(10):  # the tree is a few levels deep
        unter |= {pid for pid, vater in eltern.items() if vater in unter}
    pids = []
    for pid in unter:
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if f"--type={art}".encode() in f.read():
                    pids.append(pid)
        except OSError:
            continue
    return pids


def ticks(pids):
    summe = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                felder = f.read().rsplit(")", 1)[1].split()
            summe += int(felder[11]) + int(felder[12])  # utime, stime (fields 14 and 15)
        except OSError:
            pass
    return summe


def messen(seite, dauer, tasten=False):
    """Frames a second and the CPU shares over `dauer` seconds."""
    treiber = seite.d.service.process.pid
    renderer = prozesse(treiber, "renderer")
    gpu = prozesse(treiber, "gpu-process")
    f0 = seite.d.execute_script("return window.__frames")
    r0, g0, t0 = ticks(renderer), ticks(gpu), time.monotonic()
    while time.monotonic() - t0 < dauer:
        if tasten:
            seite.tasten(Keys.ARROW_DOWN)
        time.sleep(0.2)
    f1 = seite.d.execute_script("return window.__frames")
    r1, g1, t1 = ticks(renderer), ticks(gpu), time.monotonic()
    s = t1 - t0
    return (f1 - f0) / s, 100 * (r1 - r0) / HZ / s, 100 * (g1 - g0) / HZ / s


def groesse(pfad):
    return os.path.getsize(pfad) if os.path.isfile(pfad) else None


def groessen_zeigen(seiten):
    print(f"{'file':22s} {'raw':>9s} {'gzip':>9s} {'br':>9s}")
    summe = [0, 0, 0]
    for name in DATEIEN:
        zeile = [groesse(os.path.join(seiten, name + endung)) for endung in ("", ".gz", ".br")]
        for i, g in enumerate(zeile):
            summe[i] += g or 0
        print(f"{name:22s} " + " ".join(f"{g:9d}" if g is not None else f"{'-':>9s}" for g in zeile))
    print(f"{'total':22s} " + " ".join(f"{g:9d}" for g in summe))


def seitenordner(seiten):
    """A folder with the pages in `seiten` and the bare page, served as one."""
    with open(os.path.join(HIER, "nackt", "nackt.html"), encoding="utf-8") as f:
        return seitenkopie(os.path.abspath(seiten), {"nackt.html": f.read()})


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(f"usage: {sys.argv[0]} PAGES-FOLDER [seconds]")
    seiten = os.path.abspath(sys.argv[1])
    dauer = float(sys.argv[2]) if len(sys.argv) == 3 else 10
    # The pages and the bare one, served from one folder.
    with seitenordner(seiten) as ordner:
        frisch, uebertragen = [], []
        for _ in range(FRISCH - 1):
            with Seite(ordner, lesbar=False) as seite:
                frisch.append(seite.oeffnen(f"{SEITE}.html"))
                uebertragen.append(seite.d.execute_script(UEBERTRAGEN))
        with Seite(ordner, lesbar=False) as seite:
            seite.d.execute_cdp_cmd("Network.enable", {})
            seite.d.execute_cdp_cmd("Network.emulateNetworkConditions", NETZ)
            netz = seite.oeffnen(f"{SEITE}.html")
        with Seite(ordner, lesbar=False) as seite:
            frisch.append(seite.oeffnen(f"{SEITE}.html"))
            uebertragen.append(seite.d.execute_script(UEBERTRAGEN))
            seite.warte_bis_behalten(DATEIEN)
            neu = [seite.oeffnen(f"{SEITE}.html") for _ in range(NEU_LADEN)]
            seite.warte_auf_muster(r"^Zeit:  [0-9]+$", 20)
            time.sleep(EINSCHWINGEN)
            ruhe = messen(seite, dauer)
            seite.tasten(" ")
            seite.warte_auf_zeile(" faesser:  3   m: Man 70 80")
            time.sleep(EINSCHWINGEN)
            spiel = messen(seite, dauer, tasten=True)
            seite.oeffnen("nackt.html")
            time.sleep(EINSCHWINGEN)
            nackt = messen(seite, dauer)

    groessen_zeigen(seiten)
    print("transferred on a fresh profile's first visit: " + ", ".join(f"{b} bytes" for b in uebertragen))
    print("first frame after navigation, fresh profile: " + ", ".join(f"{t:.2f} s" for t in frisch))
    print("first frame after navigation, reload from the service worker's cache: " +
          ", ".join(f"{t:.2f} s" for t in neu))
    print(f"first frame after navigation, fresh profile, {NETZ['downloadThroughput'] * 8 / 1e6:g} Mbit/s and "
          f"{NETZ['latency']} ms: {netz:.2f} s")
    print(f"{dauer:g} s measured after {EINSCHWINGEN} s settling; CPU in % of one core (ticks of 1/{HZ} s)")
    print(f"load average {os.getloadavg()[0]:.2f}")
    for name, (fps, r, g) in (("start screen", ruhe), ("game (playing)", spiel), ("bare page", nackt)):
        print(f"{name:15s} {fps:5.1f} frames/s   renderer {r:5.1f} %   GPU process {g:5.1f} %")
    if nackt[1] + nackt[2] > 0:
        print(f"ratio (renderer + GPU): {(spiel[1] + spiel[2]) / (nackt[1] + nackt[2]):.2f}x")


if __name__ == "__main__":
    main()
