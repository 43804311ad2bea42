#!/usr/bin/env python3
"""The long run in the page: the game's page played in a headless Chromium
with random input (keys, taps on the board, wheel steps) for MINUTES, its
resources sampled all the while, then the page closed.

    python3 seite_dauerlauf.py PAGES-FOLDER MINUTES CSV-FILE [SEED]

Each sample holds the page's JavaScript heap after a garbage collection, its
WebAssembly memory, its live workers (the program's threads), its live WebGL
objects, and the resident memory, threads and descriptors of all of
Chromium's processes. auswertung.py judges them as it does the desktop's.
The page must write no error to the console all the while, and close
cleanly.
"""

import csv
import os
import random
import sys
import time

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "browser"))

from selenium.webdriver.common.keys import Keys  # noqa: E402

import auswertung  # noqa: E402
from seite import Fehler, Seite  # noqa: E402

# Before the page's scripts: live WebGL objects and live workers are counted.
ZAEHLER = """
(() => {
  window.__gl = {};
  const p = WebGL2RenderingContext.prototype;
  for (const art of ['Texture', 'Buffer', 'VertexArray', 'Framebuffer', 'Renderbuffer', 'Shader', 'Program']) {
    window.__gl[art] = 0;
    const machen = p['create' + art], loeschen = p['delete' + art];
    p['create' + art] = function (...a) { const o = machen.apply(this, a); if (o) window.__gl[art]++; return o; };
    p['delete' + art] = function (o) { if (o) window.__gl[art]--; return loeschen.call(this, o); };
  }
  window.__worker = 0;
  const Echt = window.Worker;
  window.Worker = function (...a) {
    const w = new Echt(...a);
    window.__worker++;
    const beenden = w.terminate.bind(w);
    w.terminate = () => { window.__worker--; beenden(); };
    return w;
  };
  window.Worker.prototype = Echt.prototype;
})();
"""

PROBE = """
return [wasmMemory.buffer.byteLength, window.__worker,
        ...['Texture', 'Buffer', 'VertexArray', 'Framebuffer', 'Renderbuffer', 'Shader', 'Program']
           .map(a => window.__gl[a])];
"""

SPALTEN = ["sekunden", "js_heap", "wasm_speicher", "worker", "gl_texturen", "gl_puffer", "gl_vaos",
           "gl_framebuffer", "gl_renderbuffer", "gl_shader", "gl_programme", "browser_rss_kb",
           "browser_threads", "browser_fds"]


def prozesse(wurzel):
    """The process `wurzel` and all its descendants (Chromium's processes
    below chromedriver)."""
    kinder = {}
    for eintrag in os.listdir("/proc"):
        if not eintrag.isdigit():
            continue
        try:
            with open(f"/proc/{eintrag}/stat") as f:
                eltern = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        kinder.setdefault(eltern, []).append(int(eintrag))
    alle, offen = [], [wurzel]
    while offen:
        p = offen.pop()
        alle.append(p)
        offen.extend(kinder.get(p, []))
    return alle


def browser_messen(wurzel):
    rss = threads = fds = 0
    for p in prozesse(wurzel):
        try:
            with open(f"/proc/{p}/status") as f:
                for zeile in f:
                    if zeile.startswith("VmRSS:"):
                        rss += int(zeile.split()[1])
                    elif zeile.startswith("Threads:"):
                        threads += int(zeile.split()[1])
            fds += len(os.listdir(f"/proc/{p}/fd"))
        except OSError:
            pass  # a process that just ended
    return rss, threads, fds


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(f"usage: {sys.argv[0]} PAGES-FOLDER MINUTES CSV-FILE [SEED]")
    seiten, minuten, pfad = os.path.abspath(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    saat = int(sys.argv[4]) if len(sys.argv) == 5 else int(time.time())
    print(f"seed {saat} (give it as the fourth argument to replay the same input)")
    zufall = random.Random(saat)
    try:
        with Seite(seiten, lesbar=False) as s:
            s.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ZAEHLER})
            s.oeffnen("fasshupf.html")
            s.warte_auf_muster(r"^Zeit:  [0-9]+$", 20)
            wurzel = s.d.service.process.pid
            spiele, fehler = 0, []

            def probe(sekunden):
                s.d.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
                heap = s.d.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"]
                return [sekunden, heap, *s.d.execute_script(PROBE), *browser_messen(wurzel)]

            dauer = minuten * 60
            abstand = max(2.0, dauer / 60)
            rad = 0
            tasten = [Keys.ARROW_LEFT, Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.ARROW_RIGHT, Keys.ARROW_UP,
                      " ", Keys.ARROW_DOWN, "a", Keys.ENTER]
            with open(pfad, "w", newline="") as f:
                schreiber = csv.writer(f)
                schreiber.writerow(SPALTEN)
                start = time.monotonic()
                naechste = 0.0
                while True:
                    jetzt = time.monotonic() - start
                    if jetzt >= naechste:
                        schreiber.writerow(probe(round(jetzt)))
                        f.flush()
                        naechste += abstand
                    if jetzt >= dauer:
                        break
                    # About a second of input, as the desktop run gives.
                    for _ in range(6):
                        wahl = zufall.randrange(100)
                        if wahl < 70:
                            s.tasten(zufall.choice(tasten))
                        elif wahl < 85:
                            s.klick(4 + zufall.randrange(400), 4 + zufall.randrange(480))
                        else:
                            schritt = zufall.choice((1, -1))
                            if not -2 <= rad + schritt <= 2:
                                schritt = -schritt
                            rad += schritt
                            s.rad(4 + zufall.randrange(400), 4 + zufall.randrange(480), -schritt)
                        time.sleep(0.15)
                    # The console is drained as the run goes (its lines are
                    # counted, not kept).
                    s.konsole_lesen()
                    spiele += sum(1 for z in s.zeilen if z.startswith(" faesser:"))
                    s.zeilen.clear()
                    fehler += [m for stufe, m in s.meldungen if stufe == "SEVERE"]
                    s.meldungen.clear()
            if fehler:
                raise Fehler("the page wrote errors to the console:\n" + "\n".join(fehler[:20]))
            # Closing: the tab goes, the browser ends.
            s.d.close()
        print(f"closed; {spiele} games played")
    except Fehler as f:
        print(f"FEHLER: {f}", file=sys.stderr)
        sys.exit(1)
    gewachsen = auswertung.auswerten(auswertung.lesen(pfad))
    for g in gewachsen:
        print(f"FEHLER: {g}", file=sys.stderr)
    sys.exit(1 if gewachsen else 0)


if __name__ == "__main__":
    main()
