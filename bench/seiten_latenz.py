#!/usr/bin/env python3
"""Key to pixels in the game's page, against the bare page (bench/nackt/
nackt.html) whose key handler changes its picture and draws it at once: the
least latency a page can have. Both in the same headless Chromium with
software WebGL, one after the other.

    bench/seiten_latenz.py PAGES-FOLDER [rounds]     (build/browser/seiten)

A round sends Right or Left through the DevTools protocol
(Input.dispatchKeyEvent, as a real key reaches the page) and watches the
board cell (80, 80): the runner's top row covers it after a step to the
right and leaves it after the step back. A script of the page's own, before
the page's scripts, notes the keydown event's time and reads that cell after
every animation frame (in a task queued from the frame's callback, so after
everything the frame drew); the first frame that shows the change ends the
round. Key to pixels is that frame's time less the event's, in ms and in
animation frames. A round the game ends (a barrel), or that shows nothing
within a second, is not counted; the next key restarts the game.

Prints the median and the 90th percentile of both pages, how many rounds took
how many frames, their difference in frames, and the load average.
"""

import os
import random
import statistics
import sys
import time

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "browser"))

from seite import Seite  # noqa: E402
from seiten_frames import seitenordner  # noqa: E402

ZELLE = (80, 80)

# Before the page's scripts: the keydown's time and frame, and after every
# animation frame the cell's red value when it changed.
MESSUNG = """
(() => {
  const L = window.__latenz = {frame: 0, tasten: [], wechsel: []};
  addEventListener('keydown', (e) => { L.tasten.push([e.timeStamp, L.frame]); }, true);
  let g = null, letzter = -1;
  const nachDemFrame = new MessageChannel();
  nachDemFrame.port1.onmessage = () => {
    const c = document.getElementById('canvas');
    if (!c) return;
    if (!g) {
      const t = document.createElement('canvas');
      t.width = t.height = 1;
      g = t.getContext('2d', {willReadFrequently: true});
    }
    g.clearRect(0, 0, 1, 1);
    g.drawImage(c, %d, %d, 1, 1, 0, 0, 1, 1);
    const v = g.getImageData(0, 0, 1, 1).data[0];
    if (v !== letzter) { L.wechsel.push([performance.now(), L.frame, v]); letzter = v; }
  };
  const schleife = () => { L.frame++; nachDemFrame.port2.postMessage(0); requestAnimationFrame(schleife); };
  requestAnimationFrame(schleife);
})();
""" % ZELLE

TASTEN = {"ArrowRight": 39, "ArrowLeft": 37}


def taste(seite, name):
    for art in ("rawKeyDown", "keyUp"):
        seite.d.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": art, "key": name, "code": name,
            "windowsVirtualKeyCode": TASTEN[name], "nativeVirtualKeyCode": TASTEN[name]})


def runden(seite, anzahl):
    """(ms, frames) of each round that showed its step."""
    ergebnisse = []
    versuche = 0
    while len(ergebnisse) < anzahl and versuche < 3 * anzahl:
        versuche += 1
        stand = seite.d.execute_script("const L = window.__latenz; return [L.tasten.length, L.wechsel.length,"
                                       " L.wechsel.length ? L.wechsel[L.wechsel.length - 1][2] : -1];")
        # The cell is black (red 0) when the runner stood right.
        taste(seite, "ArrowLeft" if stand[2] == 0 else "ArrowRight")
        ende = time.monotonic() + 1
        gesehen = None
        while time.monotonic() < ende:
            L = seite.d.execute_script("return window.__latenz;")
            if len(L["tasten"]) > stand[0] and len(L["wechsel"]) > stand[1]:
                gesehen = (L["tasten"][stand[0]], L["wechsel"][stand[1]])
                break
            time.sleep(0.005)
        if gesehen:
            (t0, f0), (t1, f1, _) = gesehen
            if t1 >= t0:
                ergebnisse.append((t1 - t0, f1 - f0))
        # Another phase of the frame for the next key.
        time.sleep(0.1 + random.random() * 0.05)
    return ergebnisse


def p90(werte):
    w = sorted(werte)
    return w[min(len(w) - 1, int(0.9 * len(w)))]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(f"usage: {sys.argv[0]} PAGES-FOLDER [rounds]")
    anzahl = int(sys.argv[2]) if len(sys.argv) == 3 else 40
    last0 = os.getloadavg()
    with seitenordner(sys.argv[1]) as ordner, Seite(ordner) as seite:
        seite.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MESSUNG})
        seite.oeffnen("fasshupf.html")
        seite.warte_auf_muster(r"^Zeit:  [0-9]+$", 20)
        seite.tasten(" ")
        seite.warte_auf_zeile(" faesser:  3   m: Man 70 80")
        time.sleep(1)
        spiel = runden(seite, anzahl)
        seite.oeffnen("nackt.html")
        time.sleep(1)
        nackt = runden(seite, anzahl)
    last1 = os.getloadavg()

    print(f"key to pixels, {anzahl} rounds each (load average {last0[0]:.2f} before, {last1[0]:.2f} after)")
    zeilen = {}
    for name, e in (("game (playing)", spiel), ("bare page", nackt)):
        if not e:
            sys.exit(f"{name}: no round showed its step")
        ms, fr = [m for m, _ in e], [f for _, f in e]
        zeilen[name] = (statistics.median(ms), p90(ms), statistics.median(fr), p90(fr))
        verteilung = "  ".join(f"{k}: {fr.count(k)}" for k in sorted(set(fr)))
        print(f"{name:15s} {len(e):3d} rounds   median {zeilen[name][0]:5.1f} ms  p90 {zeilen[name][1]:5.1f} ms"
              f"   median {zeilen[name][2]:.1f} frames  p90 {zeilen[name][3]} frames   (frames: {verteilung})")
    s, n = zeilen["game (playing)"], zeilen["bare page"]
    print(f"game - bare: median {s[2] - n[2]:+.1f} frames ({s[0] - n[0]:+.1f} ms), p90 {s[3] - n[3]:+d} frames")


if __name__ == "__main__":
    main()
