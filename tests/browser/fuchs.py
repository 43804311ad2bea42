"""The browser tests' page in Firefox: Debian's firefox-esr, driven through
WebDriver BiDi by puppeteer-core (tests/browser/firefox/fuchs.mjs, on Node;
`npm ci` in that folder installs it).

    from fuchs import Fuchsseite
    with Fuchsseite(sys.argv[1]) as s:   # serves the pages, starts Firefox
        s.oeffnen("fasshupf.html")       # as Seite does (seite.py)
        spielen(s)

A Fuchsseite is a Seite: the same waits, canvas reading, lines and input in
canvas coordinates, so a check written for Chromium runs here as it is. Its
`d` answers the few calls of selenium's driver that the checks make
(execute_script, execute_async_script, get, refresh, find_element by id).
What only Chromium's DevTools can do (touch, a pen, network emulation) is not
here.

Firefox has WebGL only in a display: with kopflos=False (the default) it
runs in $DISPLAY, which the test gives it (firefox/lauf.sh starts an Xvfb of
its own); kopflos=True gives a headless Firefox, which has no WebGL at all.
"""

import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.keys import Keys

from seite import LESBAR, ZAEHLER, Fehler, Seite

HIER = os.path.dirname(os.path.abspath(__file__))
TREIBER = os.path.join(HIER, "firefox", "fuchs.mjs")

# How long one command to the driver may take (Firefox's start on a busy
# machine takes the longest).
GEDULD = 120

# selenium's names of the keys the checks press, as the browser names them.
TASTEN = {
    Keys.ARROW_UP: "ArrowUp", Keys.ARROW_DOWN: "ArrowDown", Keys.ARROW_LEFT: "ArrowLeft",
    Keys.ARROW_RIGHT: "ArrowRight", Keys.ENTER: "Enter", Keys.RETURN: "Enter", Keys.BACKSPACE: "Backspace",
    Keys.TAB: "Tab", Keys.ESCAPE: "Escape", Keys.DELETE: "Delete", Keys.HOME: "Home", Keys.END: "End",
    Keys.SHIFT: "Shift", Keys.CONTROL: "Control", " ": " ",
}

# The console's levels as selenium names Chromium's.
STUFEN = {"error": "SEVERE", "warn": "WARNING", "warning": "WARNING"}


class Treiberfehler(WebDriverException):
    pass


class _Treiber:
    """The part of selenium's driver that the checks use, on fuchs.mjs."""

    def __init__(self, seite):
        self._s = seite

    def execute_script(self, skript, *args):
        return self._s._befehl("skript", skript=skript, args=list(args))

    def execute_async_script(self, skript, *args):
        return self._s._befehl("skript", skript=skript, args=list(args), warten=True)

    def get(self, url):
        self._s._befehl("oeffnen", url=url)

    def refresh(self):
        self._s._befehl("neu_laden")

    @property
    def title(self):
        return self.execute_script("return document.title")

    def find_element(self, art, wert):
        if art != "id":
            raise Treiberfehler(f"find_element by {art}: only by id here")
        return {"__element": wert}


class Fuchsseite(Seite):
    def __init__(self, ordner, lesbar=True, kopflos=False, server_schalter=(), server=None):
        self.ordner = ordner
        self.zeilen = []
        self.meldungen = []
        self.bild = []
        self.leise = False
        self.lesbar = lesbar
        self.ablage = tempfile.mkdtemp(prefix="pixeltafel-downloads.")
        self.profil = None  # Firefox's own, made and removed by the driver
        self.treiber = None
        self._server_starten(server, server_schalter)
        try:
            self.treiber = subprocess.Popen(["node", TREIBER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                            text=True, bufsize=1)
            self._antworten = queue.Queue()
            threading.Thread(target=self._lesen_lassen, daemon=True).start()
            self.d = _Treiber(self)
            self.version = self._befehl("starten", kopflos=kopflos)
            for skript in [ZAEHLER] + ([LESBAR] if lesbar else []):
                self._befehl("vorab", skript=skript)
        except BaseException:
            self.schliessen()
            raise

    def _lesen_lassen(self):
        for zeile in self.treiber.stdout:
            self._antworten.put(zeile)
        self._antworten.put(None)

    def _befehl(self, tun, **felder):
        try:
            self.treiber.stdin.write(json.dumps({"tun": tun, **felder}) + "\n")
            self.treiber.stdin.flush()
        except BrokenPipeError:
            raise Fehler(f"the Firefox driver has ended (exit code {self.treiber.poll()})")
        try:
            zeile = self._antworten.get(timeout=GEDULD)
        except queue.Empty:
            raise Fehler(f"the Firefox driver did not answer {tun!r} within {GEDULD} s")
        if zeile is None:
            raise Fehler(f"the Firefox driver ended during {tun!r} (exit code {self.treiber.wait(10)})")
        antwort = json.loads(zeile)
        if "fehler" in antwort:
            raise Treiberfehler(f"{tun}: {antwort['fehler']}")
        return antwort["ok"]

    def schliessen(self):
        try:
            if self.treiber and self.treiber.poll() is None:
                try:
                    self._befehl("schliessen")
                except (Fehler, WebDriverException):
                    pass
                self.treiber.stdin.close()
                try:
                    self.treiber.wait(30)
                except subprocess.TimeoutExpired:
                    self.treiber.kill()
                    self.treiber.wait()
        finally:
            if hasattr(self, "server"):
                self._server_beenden()
            shutil.rmtree(self.ablage, ignore_errors=True)

    def als_handy(self):
        raise Fehler("Firefox here plays no phone (that takes Chromium's DevTools)")

    # --- Loads ---------------------------------------------------------------------------------------

    def neu_laden(self):
        """Reloads the tab as a user's F5 does and waits as `oeffnen` does."""
        return self._laden(self.d.refresh)

    def neuer_tab(self, name):
        raise Fehler("a new tab is not driven in Firefox here")

    def offline(self):
        """The server is gone from now on (switching the network off takes
        Chromium's DevTools): the page has what its service worker kept."""
        self._server_beenden()

    # --- The console -----------------------------------------------------------------------------

    def konsole_lesen(self):
        for art, text in self._befehl("konsole"):
            self.meldungen.append((STUFEN.get(art, "INFO"), text))
            if art in ("log", "info"):
                self.zeilen.append(text)

    # --- Input -----------------------------------------------------------------------------------

    def zeiger(self, x, y):
        vx, vy = self._im_fenster(x, y)
        self._befehl("zeiger", x=vx, y=vy)

    def klick(self, x, y):
        vx, vy = self._im_fenster(x, y)
        self._befehl("klick", x=vx, y=vy)

    def tasten(self, text):
        for zeichen in text:
            self._befehl("taste", name=TASTEN.get(zeichen, zeichen))

    def rad(self, x, y, raste):
        vx, vy = self._im_fenster(x, y)
        self._befehl("rad", x=vx, y=vy, dy=120 * raste)

    def beruehren(self, art, *finger):
        raise Fehler("touch input takes Chromium's DevTools")

    def stift(self, art, x, y):
        raise Fehler("pen input takes Chromium's DevTools")
