#!/usr/bin/env python3
"""Two folders of pages on one host, as a learner puts two programs on one
web space: each folder has its own service worker, but the caches belong to
the whole origin. After a visit to each (the game's page in a/, and in b/ the
same of another build), both play offline: the second folder's worker did not
drop the files the first one kept."""

import os
import shutil
import tempfile

from seite import Fehler, Seite, pruefen, seitenkopie

SEITE = "fasshupf"
DATEIEN = [f"{SEITE}.html", f"{SEITE}.js", f"{SEITE}.wasm", f"{SEITE}.worker.js", f"{SEITE}.data"]

CACHES = """
const fertig = arguments[arguments.length - 1];
caches.keys().then(fertig, (e) => fertig(['(caches: ' + e + ')']));
"""


def test(s):
    for ordner in ("a", "b"):
        s.oeffnen(f"{ordner}/{SEITE}.html")
        s.warte_bis_behalten([f"{ordner}/{name}" for name in DATEIEN])
    caches = s.d.execute_async_script(CACHES)
    if len(caches) != 2:
        raise Fehler(f"one cache for each folder expected, found {caches}")

    s.offline()
    for ordner in ("a", "b"):
        try:
            s.oeffnen(f"{ordner}/{SEITE}.html")
        except Fehler as f:
            raise Fehler(f"offline, the page in {ordner}/ does not play (caches: {caches}): {f}")
    print("ok")


def lauf(seiten):
    oben = tempfile.mkdtemp(prefix="pixeltafel-zwei.")
    try:
        with open(os.path.join(oben, "index.html"), "w", encoding="utf-8") as f:
            f.write("<!doctype html><title>two folders</title>\n")
        with seitenkopie(seiten, {"dienst.js": None}) as b:
            # The second folder's build: its worker has another version.
            pfad = os.path.join(b, "dienst.js")
            with open(pfad, encoding="utf-8") as f:
                text = f.read()
            if "const VERSION = '" not in text:
                raise Fehler("dienst.js has no version")
            with open(pfad, "w", encoding="utf-8") as f:
                f.write(text.replace("const VERSION = '", "const VERSION = 'b-", 1))
            os.symlink(seiten, os.path.join(oben, "a"))
            os.symlink(b, os.path.join(oben, "b"))
            with Seite(oben, server_schalter=["--ohne-isolation"]) as s:
                test(s)
    finally:
        shutil.rmtree(oben, ignore_errors=True)


pruefen(lauf)
