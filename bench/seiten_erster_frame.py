#!/usr/bin/env python3
"""A page's first frame on a fresh visit, against the bare page measured in
the same run: leer.html (bench/seite/leer.cpp), an empty program built and
served as every page is (the same Emscripten, thread pool, memory, WebGL 2
through GLFW's port), which only draws one quad at its first animation frame.

    bench/seiten_erster_frame.py PAGES-FOLDER [rounds] [page]

PAGES-FOLDER is build/browser/seiten; page (default fasshupf) is the program
measured. Each round opens the page and the bare page once each, in turns,
each in a fresh browser profile (headless Chromium, software WebGL, as the
browser tests run): nothing cached, the first visit of a user. For each it
takes, from the navigation's start: the program's script arrived (its
resource timing), the runtime ready (the moment Emscripten calls main(),
after its thread pool has loaded), and the first animation frame that drew.
Prints every round with the load average at its start, then the medians and
the ratio of the page's first frame to the bare page's.
"""

import os
import statistics
import sys

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "browser"))

from seite import Seite  # noqa: E402

LEER = "leer"

# Before the page's scripts: the moment the runtime calls main() is kept, by
# a hook on the page's Module object as the page's own script sets it.
LAUFZEIT = """
(() => {
  let modul;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return modul; },
    set(m) {
      modul = m;
      const vorher = m.preRun ? [].concat(m.preRun) : [];
      m.onRuntimeInitialized = () => { window.__laufzeit = performance.now(); };
      m.preRun = vorher;
    },
  });
})();
"""

ZEITEN = """
const name = arguments[0];
const skript = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + name + '.js'));
return [skript ? skript.responseEnd : null, window.__laufzeit ?? null, window.__ersterFrame];
"""


def besuch(ordner, name):
    """A fresh profile's first visit of `name`: (script, runtime, first frame) in s."""
    with Seite(ordner, lesbar=False) as seite:
        seite.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": LAUFZEIT})
        seite.oeffnen(f"{name}.html")
        return [None if t is None else t / 1000 for t in seite.d.execute_script(ZEITEN, name)]


def zeigen(t):
    return "   -  " if t is None else f"{t:6.3f}"


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(f"usage: {sys.argv[0]} PAGES-FOLDER [rounds] [page]")
    ordner = os.path.abspath(sys.argv[1])
    runden = int(sys.argv[2]) if len(sys.argv) >= 3 else 5
    seite = sys.argv[3] if len(sys.argv) == 4 else "fasshupf"
    print(f"fresh first visits, {runden} rounds, {seite} and the bare page in turns; "
          "seconds from navigation: script arrived, runtime ready (main), first frame")
    ergebnisse = {seite: [], LEER: []}
    for runde in range(1, runden + 1):
        last = os.getloadavg()[0]
        for name in (seite, LEER):
            ergebnisse[name].append(besuch(ordner, name))
        print(f"round {runde} (load {last:5.2f}): " + "   ".join(
            f"{name} " + " ".join(zeigen(t) for t in ergebnisse[name][-1]) for name in (seite, LEER)), flush=True)
    median = {}
    for name in (seite, LEER):
        spalten = list(zip(*ergebnisse[name]))
        median[name] = [statistics.median(t for t in s if t is not None) if any(t is not None for t in s) else None
                        for s in spalten]
        print(f"median {name:10s} script {zeigen(median[name][0])}  runtime {zeigen(median[name][1])}"
              f"  first frame {zeigen(median[name][2])}")
    print(f"first frame, {seite} / bare page: {median[seite][2] / median[LEER][2]:.2f}x;"
          f" load average at the end {os.getloadavg()[0]:.2f} ({os.cpu_count()} cores)")


if __name__ == "__main__":
    main()
