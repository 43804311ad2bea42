#!/usr/bin/env python3
"""scripts/seitenserver.py and the compressed copies beside the files it
serves: a current copy goes to a browser that takes its encoding (Brotli
before gzip), a copy older than its file never does (the file was rebuilt or
edited after the copy was made, which would send the old content): the file
itself goes out then, or the other copy if that one is current. Runs on a
folder of its own (the pages folder argument is not needed)."""

import gzip
import os
import subprocess
import sys
import tempfile
import urllib.request

from seite import SERVER, Fehler, pruefen

ALT = b"// the content before the file was changed\n" * 20
NEU = b"// the content now\n" * 20

# File: whether its .br and its .gz copy are current (None: no such copy).
DATEIEN = {
    "beide.js": (True, True),
    "veraltet.js": (False, False),
    "br_veraltet.js": (False, True),
    "gz_veraltet.js": (True, False),
    "nur_gz_veraltet.js": (None, False),
}

# Accept-Encoding, file: the encoding expected back (None: the file itself).
FAELLE = [
    ("gzip, deflate, br", "beide.js", "br"),
    ("gzip", "beide.js", "gzip"),
    ("gzip, deflate, br", "veraltet.js", None),
    ("gzip", "veraltet.js", None),
    ("gzip, deflate, br", "br_veraltet.js", "gzip"),
    ("br", "br_veraltet.js", None),
    ("gzip, deflate, br", "gz_veraltet.js", "br"),
    ("gzip", "gz_veraltet.js", None),
    ("gzip, br", "nur_gz_veraltet.js", None),
]


def als_brotli(inhalt):
    # The server sends a copy's bytes as they are: any bytes do for a copy, as
    # long as each can be told from the others.
    return b"BR:" + inhalt


def ordner_anlegen(ordner):
    with open(os.path.join(ordner, "index.html"), "w", encoding="utf-8") as f:
        f.write("<!doctype html><title>index</title>\n")
    jetzt = int(os.path.getmtime(os.path.join(ordner, "index.html")))
    for name, (br, gz) in DATEIEN.items():
        pfad = os.path.join(ordner, name)
        with open(pfad, "wb") as f:
            f.write(NEU)
        os.utime(pfad, (jetzt, jetzt))
        for aktuell, endung, packen in ((br, ".br", als_brotli), (gz, ".gz", gzip.compress)):
            if aktuell is None:
                continue
            with open(pfad + endung, "wb") as f:
                f.write(packen(NEU if aktuell else ALT))
            # A current copy has its file's time (gzip -k and brotli -k keep
            # it); a stale one was made a minute before the file changed.
            zeit = jetzt if aktuell else jetzt - 60
            os.utime(pfad + endung, (zeit, zeit))


def lauf(_seiten):
    with tempfile.TemporaryDirectory(prefix="pixeltafel-server.") as ordner:
        ordner_anlegen(ordner)
        server = subprocess.Popen([sys.executable, SERVER, "--port", "0", "--ohne-isolation", ordner],
                                  stdout=subprocess.PIPE, text=True)
        try:
            adresse = server.stdout.readline().strip()
            falsch = []
            for annahme, name, erwartet in FAELLE:
                anfrage = urllib.request.Request(adresse + name, headers={"Accept-Encoding": annahme})
                with urllib.request.urlopen(anfrage, timeout=10) as antwort:
                    art, inhalt = antwort.headers.get("Content-Encoding"), antwort.read()
                endung = {"br": ".br", "gzip": ".gz", None: ""}[erwartet]
                with open(os.path.join(ordner, name + endung), "rb") as f:
                    gleich = f.read() == inhalt
                if art != erwartet or not gleich:
                    falsch.append(f"{name} with Accept-Encoding {annahme!r}: got Content-Encoding {art!r} and "
                                  f"{'the' if gleich else 'not the'} bytes of {name + endung} "
                                  f"(expected encoding {erwartet!r})")
            if falsch:
                raise Fehler("\n".join(falsch))
        finally:
            server.kill()
            server.wait()
    print("ok")


pruefen(lauf)
