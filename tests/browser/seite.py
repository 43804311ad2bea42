"""Shared helpers of the browser tests: the pages in a real, headless Chromium.

    seite = Seite(sys.argv[1])          # serves the pages folder, starts Chromium
    seite.oeffnen("fasshupf.html")      # navigates; the first frame is awaited
    seite.warte_auf_zeile("Zeit:  ...") # a line of the program's standard output
    seite.warte_auf_bild(pruefung)      # the canvas until pruefung(seite) passes
    seite.klick(260, 22)                # canvas coordinates (toolkit units)
    seite.schliessen()

Chromium runs as the machine allows it here (as root: no sandbox), with
SwiftShader for WebGL. The program's standard output is the browser's
console (console.log); its lines are collected in `zeilen`, in order.

The canvas is read as the desktop tests read a screenshot: one string per
pixel row, '#' black, '.' white, '?' any other colour (the toolbar), ' '
where nothing has been drawn. WebGL
clears a canvas after each frame unless it was made with
preserveDrawingBuffer, which GLFW's port does not ask for: a script run
before the page's own asks for it, for the tests only.
"""

import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin

HIER = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HIER, "..", "..", "scripts", "seitenserver.py")

CHROMIUM_SCHALTER = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--enable-unsafe-swiftshader",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--window-size=600,700",
]

# Before the page's scripts: every WebGL context keeps its picture, so that
# the tests can read it.
LESBAR = """
(() => {
  const echt = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (art, attribute) {
    if (art === 'webgl' || art === 'webgl2') attribute = Object.assign({}, attribute, {preserveDrawingBuffer: true});
    return echt.call(this, art, attribute);
  };
})();
"""

# Before the page's scripts: the animation frames that draw are counted, and
# the time of the first one is kept; `__rufe` counts every animation frame
# callback the page asked for, drawing or not. The browser's own
# requestAnimationFrame stays at hand for the tests' waits.
ZAEHLER = """
(() => {
  window.__frames = 0;
  window.__rufe = 0;
  let gezeichnet = false;
  const zeichnen = WebGL2RenderingContext.prototype.drawArrays;
  WebGL2RenderingContext.prototype.drawArrays = function (...a) { gezeichnet = true; return zeichnen.apply(this, a); };
  const raf = window.requestAnimationFrame;
  window.__rafEcht = raf.bind(window);
  window.requestAnimationFrame = function (f) {
    return raf.call(window, (t) => {
      window.__rufe++;
      gezeichnet = false;
      f(t);
      if (!gezeichnet) return;
      window.__frames++;
      if (window.__ersterFrame === undefined) window.__ersterFrame = performance.now();
    });
  };
})();
"""

# The canvas as rows of '#', '.' and '?'.
LESEN = """
const c = document.getElementById('canvas');
const t = document.createElement('canvas');
t.width = c.width; t.height = c.height;
const g = t.getContext('2d');
g.drawImage(c, 0, 0);
const d = g.getImageData(0, 0, t.width, t.height).data;
const zeilen = [];
for (let y = 0; y < t.height; y++) {
  let z = '';
  for (let x = 0; x < t.width; x++) {
    const i = (y * t.width + x) * 4;
    const r = d[i], gr = d[i + 1], b = d[i + 2], a = d[i + 3];
    // A canvas not drawn yet is transparent: ' ', not black.
    z += a !== 255 ? ' ' : (r === 0 && gr === 0 && b === 0) ? '#' : (r === 255 && gr === 255 && b === 255) ? '.' : '?';
  }
  zeilen.push(z);
}
return zeilen;
"""

KONSOLE = re.compile(r'^\S+ \d+:\d+ (".*")$')


class Fehler(Exception):
    pass


def reihe(zeichen, n):
    return zeichen * n


def hat_rahmen(s):
    return s.pixel(0, 0) == "#"


class Seite:
    def __init__(self, ordner, lesbar=True):
        """Serves the pages in `ordner` and starts Chromium. With `lesbar` the
        canvas can be read (a test); without, the page draws as it does for a
        user (a benchmark)."""
        self.ordner = ordner
        self.zeilen = []  # the program's lines (console.log), in order
        self.meldungen = []  # every console entry: (level, message)
        self.bild = []
        self.leise = False
        self.profil = tempfile.mkdtemp(prefix="pixeltafel-chromium.")
        self.server = subprocess.Popen(
            [sys.executable, SERVER, "--port", "0", ordner], stdout=subprocess.PIPE, text=True)
        self.adresse = self.server.stdout.readline().strip()
        if not self.adresse:
            raise Fehler("the page server did not start")
        optionen = webdriver.ChromeOptions()
        optionen.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for schalter in CHROMIUM_SCHALTER + ["--user-data-dir=" + self.profil]:
            optionen.add_argument(schalter)
        optionen.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        treiber = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        try:
            self.d = webdriver.Chrome(service=Service(treiber), options=optionen)
        except WebDriverException:
            self._server_beenden()
            raise
        self.lesbar = lesbar
        for skript in [ZAEHLER] + ([LESBAR] if lesbar else []):
            self.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": skript})

    # --- The page --------------------------------------------------------------------------------

    def oeffnen(self, name):
        """Navigates to the page `name` and waits for its first frame (the
        board's black frame in the top-left corner). Returns the seconds from
        the navigation's start to the first frame that drew, as the page
        measured them."""
        self.zeilen.clear()
        self.meldungen.clear()
        self.d.get(self.adresse + name)
        if not self.d.execute_script("return window.crossOriginIsolated"):
            raise Fehler("the page is not cross-origin isolated")
        self.canvas = self.d.find_element("id", "canvas")
        self._warte(lambda: self.d.execute_script("return window.__ersterFrame !== undefined"), 20,
                    "the page drew no frame")
        if self.lesbar:
            self.warte_auf_bild(hat_rahmen)
        return self.d.execute_script("return window.__ersterFrame") / 1000

    def schliessen(self):
        try:
            self.d.quit()
        finally:
            self._server_beenden()
            shutil.rmtree(self.profil, ignore_errors=True)

    def _server_beenden(self):
        self.server.kill()
        self.server.wait()

    def __enter__(self):
        return self

    def __exit__(self, *fehler):
        self.schliessen()

    # --- The console -----------------------------------------------------------------------------

    def konsole_lesen(self):
        for eintrag in self.d.get_log("browser"):
            self.meldungen.append((eintrag["level"], eintrag["message"]))
            if eintrag["level"] == "INFO":
                m = KONSOLE.match(eintrag["message"])
                if m:
                    self.zeilen.append(json.loads(m.group(1)))

    def fehlermeldungen(self):
        self.konsole_lesen()
        return [m for stufe, m in self.meldungen if stufe == "SEVERE"]

    def zaehle_zeilen(self, zeile):
        return sum(1 for z in self.zeilen if z == zeile)

    def warte_auf_zeile(self, zeile, anzahl=1, sekunden=5):
        self._warte(lambda: self.zaehle_zeilen(zeile) >= anzahl, sekunden,
                    f"the page did not print the line {zeile!r} {anzahl} time(s)")

    def warte_auf_muster(self, muster, sekunden):
        ausdruck = re.compile(muster)
        self._warte(lambda: any(ausdruck.search(z) for z in self.zeilen), sekunden,
                    f"no line matching {muster!r} within {sekunden} s")
        return next(z for z in self.zeilen if ausdruck.search(z))

    def _warte(self, bedingung, sekunden, meldung):
        ende = time.monotonic() + sekunden
        while True:
            self.konsole_lesen()
            if bedingung():
                return
            if time.monotonic() > ende:
                raise Fehler(meldung + "\n--- the page's lines:\n" + "\n".join(self.zeilen[-30:]))
            time.sleep(0.05)

    # --- Rest ------------------------------------------------------------------------------------

    def warte_auf_ruhe(self, frames=30, hoechstens=600):
        """Waits, counting the browser's animation frames, until the page has
        let `frames` of them in a row pass without a frame callback of its
        own (it asked for none: it rests), at most `hoechstens` frames.
        Returns the number of frames it waited."""
        gewartet = self.d.execute_async_script("""
            const [frames, hoechstens, fertig] = arguments;
            let n = 0, still = 0, rufe = window.__rufe;
            const schritt = () => {
              n++;
              still = window.__rufe === rufe ? still + 1 : 0;
              rufe = window.__rufe;
              if (still >= frames) fertig(n);
              else if (n >= hoechstens) fertig(-1);
              else window.__rafEcht(schritt);
            };
            window.__rafEcht(schritt);""", frames, hoechstens)
        if gewartet < 0:
            raise Fehler(f"the page never rested: within {hoechstens} animation frames its frame callback "
                         f"never let {frames} in a row pass ({self.d.execute_script('return window.__rufe')} "
                         "callbacks so far)")
        return gewartet

    # --- The canvas ------------------------------------------------------------------------------

    def lesen(self):
        self.bild = self.d.execute_script(LESEN)

    def farben(self, x, y, w, h):
        """The exact colours of a region (RGBA bytes as a list), read now."""
        return self.d.execute_script("""
            const [x, y, w, h] = arguments;
            const c = document.getElementById('canvas');
            const t = document.createElement('canvas');
            t.width = w; t.height = h;
            t.getContext('2d').drawImage(c, x, y, w, h, 0, 0, w, h);
            return Array.from(t.getContext('2d').getImageData(0, 0, w, h).data);""", x, y, w, h)

    def pixel(self, x, y):
        if y >= len(self.bild) or x >= len(self.bild[y]):
            return ""
        return self.bild[y][x]

    def ausschnitt(self, x, y, w, h):
        return [z[x:x + w] for z in self.bild[y:y + h]]

    def gleicher_ausschnitt(self, x, y, *erwartet):
        """Whether the region at (x, y) shows the rows `erwartet`; prints
        expected and seen side by side when not (unless a wait is polling)."""
        gesehen = self.ausschnitt(x, y, len(erwartet[0]), len(erwartet))
        if gesehen == list(erwartet):
            return True
        if not self.leise:
            print(f"region at ({x}, {y}): expected | seen", file=sys.stderr)
            for i, e in enumerate(erwartet):
                g = gesehen[i] if i < len(gesehen) else ""
                print(f"  {e} | {g} {'' if e == g else '<'}", file=sys.stderr)
        return False

    def warte_auf_bild(self, pruefung, sekunden=5):
        """Reads the canvas until pruefung(self) passes (it reads self.bild)."""
        def gelesen():
            self.lesen()
            return pruefung(self)
        self.leise = True
        try:
            self._warte(gelesen, sekunden, f"the canvas never showed what {pruefung.__name__} checks")
        except Fehler:
            self.leise = False
            pruefung(self)  # once more, out loud
            raise
        finally:
            self.leise = False

    # --- Input (canvas coordinates: toolkit units, one per CSS pixel) ----------------------------

    def _im_fenster(self, x, y):
        # The canvas may sit at a fractional position (it is centred): the
        # smallest whole viewport position at or right of the point lies
        # within the intended pixel.
        r = self.d.execute_script("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top];",
                                  self.canvas)
        return math.ceil(r[0] + x), math.ceil(r[1] + y)

    def zeiger(self, x, y):
        aktion = ActionBuilder(self.d)
        aktion.pointer_action.move_to_location(*self._im_fenster(x, y))
        aktion.perform()

    def klick(self, x, y):
        aktion = ActionBuilder(self.d)
        aktion.pointer_action.move_to_location(*self._im_fenster(x, y))
        aktion.pointer_action.click()
        aktion.perform()

    def tasten(self, text):
        ActionChains(self.d).send_keys(text).perform()

    def rad(self, x, y, raste):
        """`raste` notches of the wheel over canvas point (x, y); positive
        towards the user, as the browser counts (120 each)."""
        groesse = self.canvas.size
        herkunft = ScrollOrigin.from_element(self.canvas, int(x - groesse["width"] / 2),
                                             int(y - groesse["height"] / 2))
        ActionChains(self.d).scroll_from_origin(herkunft, 0, 120 * raste).perform()


def ausfuehren(test):
    """Runs test(seite) with the pages folder given as the script's first
    argument; failures end the script with exit code 1."""
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} PAGES-FOLDER")
    try:
        with Seite(sys.argv[1]) as seite:
            test(seite)
    except Fehler as f:
        print(f"FEHLER: {f}", file=sys.stderr)
        sys.exit(1)
