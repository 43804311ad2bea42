#!/usr/bin/env python3
"""A new build replaces what the pages' service worker kept: after a visit
has kept the game's page, the build changes (a new dienst.js version, a
changed page); the next visit brings the new worker, which drops the old
cache, and the page it took over reloads itself and shows the new page, not
the kept one."""

import os

from seite import Fehler, Seite, pruefen, seitenkopie

SEITE = "fasshupf"
NEU = [f"{SEITE}.html", "dienst.js"]
MARKE = '<meta name="fassung" content="neu">'

DIENSTE = """
const fertig = arguments[arguments.length - 1];
const d = navigator.serviceWorker;
d.getRegistration().then((a) => fertig({
  steuert: d.controller ? d.controller.state : null,
  aktiv: a && a.active ? a.active.state : null,
  wartend: a && a.waiting ? a.waiting.state : null,
  installiert: a && a.installing ? a.installing.state : null,
}), (e) => fertig('(' + e + ')'));
"""

CACHES = """
const fertig = arguments[arguments.length - 1];
caches.keys().then(fertig, (e) => fertig(['(caches: ' + e + ')']));
"""


def test(s, ordner):
    s.oeffnen(f"{SEITE}.html")
    s.warte_bis_behalten([f"{SEITE}.html", f"{SEITE}.js", f"{SEITE}.wasm"])
    alt = s.d.execute_async_script(CACHES)
    if len(alt) != 1:
        raise Fehler(f"one cache expected after the first visit, found {alt}")

    # The new build: another version of the worker, another page.
    for name, alt_text, neu_text in (("dienst.js", "const VERSION = '", "const VERSION = 'neu-"),
                                     (f"{SEITE}.html", "<head>", "<head>\n" + MARKE)):
        pfad = os.path.join(ordner, name)
        with open(pfad, encoding="utf-8") as f:
            text = f.read()
        if alt_text not in text:
            raise Fehler(f"{name} has no {alt_text!r}")
        with open(pfad, "w", encoding="utf-8") as f:
            f.write(text.replace(alt_text, neu_text, 1))

    s.d.get(s.adresse + f"{SEITE}.html")
    # The new worker is looked for when the page registers the worker, after
    # the program's first frame, then installed and activated, and the page
    # reloads: seconds on a quiet machine, more on a loaded one.
    try:
        s._warte(lambda: s._skript("return document.querySelector('meta[name=\"fassung\"]') !== null"), 60,
                 "the page kept from the old build is still shown")
    except Fehler as f:
        raise Fehler(f"{f}\n--- the workers: {s.d.execute_async_script(DIENSTE)}, caches "
                     f"{s.d.execute_async_script(CACHES)}") from None
    s._warte(lambda: s._skript("return window.crossOriginIsolated"), 10, "the new page is not cross-origin isolated")
    jetzt = s.d.execute_async_script(CACHES)
    if len(jetzt) != 1 or jetzt == alt:
        raise Fehler(f"the old cache {alt} should have given way to one new cache, found {jetzt}")
    print("ok")


def lauf(seiten):
    # The two files the new build changes are the folder's own.
    with seitenkopie(seiten, {name: None for name in NEU}) as ordner:
        with Seite(ordner) as s:
            test(s, ordner)


pruefen(lauf)
