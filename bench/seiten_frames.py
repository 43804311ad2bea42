#!/usr/bin/env python3
"""The game's page in a headless Chromium while it plays, against a yardstick
measured in the same run: the bare page (bench/nackt/nackt.html), which at
every animation frame only changes, uploads and draws an image of the board's
size with WebGL 2, the least any page showing a changing board must do. Both
run in the same browser, one after the other, with software WebGL
(SwiftShader), as the browser tests run them.

    bench/seiten_frames.py PAGES-FOLDER [seconds]     (build/browser/seiten)

Prints for the game's page: the time from navigation to the first frame (three
loads), the .wasm's size; and for both pages: the frames drawn a second and
the CPU share (user + system time from /proc, in % of one core) of the
renderer process, which runs the page and all the program's threads, and of
the GPU process, which runs SwiftShader; and the same CPU shares of the
game's start screen at rest (the wall drawn, nothing changing) over the same
time. The game is kept playing as
bench/frame_cpu.sh keeps it: Space starts it, a key every 200 ms ("Down",
which does nothing while a game runs) starts the next one at once.
"""

import contextlib
import os
import shutil
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "browser"))

from selenium.webdriver.common.keys import Keys  # noqa: E402

from seite import Seite  # noqa: E402

EINSCHWINGEN = 3  # seconds before measuring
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


@contextlib.contextmanager
def seitenordner(seiten):
    """A folder with the pages in `seiten` and the bare page, served as one."""
    ordner = tempfile.mkdtemp(prefix="pixeltafel-seiten.")
    try:
        for name in os.listdir(seiten):
            os.symlink(os.path.join(os.path.abspath(seiten), name), os.path.join(ordner, name))
        shutil.copy(os.path.join(HIER, "nackt", "nackt.html"), ordner)
        yield ordner
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(f"usage: {sys.argv[0]} PAGES-FOLDER [seconds]")
    seiten = os.path.abspath(sys.argv[1])
    dauer = float(sys.argv[2]) if len(sys.argv) == 3 else 10
    with seitenordner(seiten) as ordner, Seite(ordner, lesbar=False) as seite:
        erste = [seite.oeffnen("fasshupf.html") for _ in range(3)]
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

    wasm = os.path.getsize(os.path.join(seiten, "fasshupf.wasm"))
    print("first frame after navigation: " + ", ".join(f"{t:.2f} s" for t in erste))
    print(f"fasshupf.wasm: {wasm} bytes ({wasm / 1024:.0f} KiB)")
    print(f"{dauer:g} s measured after {EINSCHWINGEN} s settling; CPU in % of one core (ticks of 1/{HZ} s)")
    print(f"load average {os.getloadavg()[0]:.2f}")
    for name, (fps, r, g) in (("start screen", ruhe), ("game (playing)", spiel), ("bare page", nackt)):
        print(f"{name:15s} {fps:5.1f} frames/s   renderer {r:5.1f} %   GPU process {g:5.1f} %")
    if nackt[1] + nackt[2] > 0:
        print(f"ratio (renderer + GPU): {(spiel[1] + spiel[2]) / (nackt[1] + nackt[2]):.2f}x")


if __name__ == "__main__":
    main()
