#!/usr/bin/env python3
"""The game's page from a server that sends no cross-origin isolation
headers (scripts/seitenserver.py --ohne-isolation, as a static host that sets
none): the server sends neither header, and its compressed copies to a
browser that takes them; the page loads itself anew once its service worker
has taken over, is isolated then (the worker adds the headers), so its threads
run, and the game plays. With a worker that cannot isolate it (one that adds
no headers) the page reloads once, not again and again, and says what it
needs; so does the page opened as a file. The note names what a learner
has: Python's static server and any host over https."""

import os
import urllib.request

from seite import Fehler, Seite, pruefen, seitenkopie, spielen

# Counts the page's loads in this tab.
LADUNGEN = "sessionStorage.setItem('ladungen', Number(sessionStorage.getItem('ladungen') || 0) + 1);"

# Accept-Encoding sent, the encoding and the file expected back.
KODIERUNGEN = [
    (None, None, "fasshupf.wasm"),
    ("gzip", "gzip", "fasshupf.wasm.gz"),
    ("gzip, deflate, br", "br", "fasshupf.wasm.br"),
    ("br;q=0, gzip", "gzip", "fasshupf.wasm.gz"),
    ("identity", None, "fasshupf.wasm"),
]


def server_pruefen(s):
    for annahme, erwartet, datei in KODIERUNGEN:
        anfrage = urllib.request.Request(s.adresse + "fasshupf.wasm")
        if annahme is not None:
            anfrage.add_header("Accept-Encoding", annahme)
        with urllib.request.urlopen(anfrage, timeout=10) as antwort:
            kopf, inhalt = antwort.headers, antwort.read()
        for name in ("Cross-Origin-Opener-Policy", "Cross-Origin-Embedder-Policy"):
            if name in kopf:
                raise Fehler(f"the server sent {name} with --ohne-isolation")
        pfad = os.path.join(s.ordner, datei)
        if not os.path.isfile(pfad):
            raise Fehler(f"the build made no {datei}")
        with open(pfad, "rb") as f:
            gleich = f.read() == inhalt
        if kopf.get("Content-Encoding") != erwartet or not gleich or kopf.get("Content-Type") != "application/wasm":
            raise Fehler(f"Accept-Encoding {annahme!r}: got Content-Encoding {kopf.get('Content-Encoding')!r}, "
                         f"Content-Type {kopf.get('Content-Type')!r}, "
                         f"{'the' if gleich else 'not the'} bytes of {datei} (expected encoding {erwartet!r})")


def isoliert(s):
    server_pruefen(s)
    s.oeffnen("fasshupf.html")
    if not s.d.execute_script("return navigator.serviceWorker.controller !== null"):
        raise Fehler("the page is isolated but no service worker serves it")
    if s.d.execute_script("return document.getElementById('hinweis') !== null"):
        raise Fehler("the page shows its hint although it runs")
    spielen(s)
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))


def nicht_isolierbar(s):
    s.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": LADUNGEN})
    s.d.get(s.adresse + "fasshupf.html")
    s._warte(lambda: s._skript("return document.getElementById('hinweis') !== null"), 10,
             "a page its worker cannot isolate does not say what it needs")
    ladungen = s.d.execute_script("return sessionStorage.getItem('ladungen')")
    if ladungen != "2":
        raise Fehler(f"a page its worker cannot isolate loaded {ladungen} times, not twice (once reloaded)")
    hinweis_pruefen(s, "a page its worker cannot isolate")


def hinweis_pruefen(s, wo):
    """The note names what every learner has (Python's static server, a host
    over https), not a script of this repository."""
    text = s.d.execute_script("return document.getElementById('hinweis').textContent")
    for teil in ("python3 -m http.server", "http://localhost:8000/fasshupf.html", "https"):
        if teil not in text:
            raise Fehler(f"{wo}: the note does not name {teil!r}: {text!r}")
    if "scripts/" in text:
        raise Fehler(f"{wo}: the note sends the reader to a script of the repository: {text!r}")


def als_datei(s):
    """The page opened as a file, where no service worker runs: the note."""
    s.d.get("file://" + os.path.abspath(os.path.join(s.ordner, "fasshupf.html")))
    s._warte(lambda: s._skript("return document.getElementById('hinweis') !== null"), 10,
             "the page opened as a file:// address does not say what it needs")
    hinweis_pruefen(s, "the page as a file")


# A worker that keeps nothing and adds no headers.
OHNE_KOEPFE = """self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (e) => e.respondWith(fetch(e.request)));
"""


def lauf(seiten):
    with Seite(seiten, server_schalter=["--ohne-isolation"]) as s:
        isoliert(s)
    with seitenkopie(seiten, {"dienst.js": OHNE_KOEPFE}) as ordner:
        with Seite(ordner, server_schalter=["--ohne-isolation"]) as s:
            nicht_isolierbar(s)
            als_datei(s)
    print("ok")


pruefen(lauf)
