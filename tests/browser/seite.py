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

import contextlib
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
from selenium.webdriver.common.keys import Keys

HIER = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HIER, "..", "..", "scripts", "seitenserver.py")
# The host a user has: Python's plain static server, which sends no isolation
# headers and no compressed copies (Seite(server=EINFACHER_HOST)). Port 0
# takes a free one, which the server's first line names.
EINFACHER_HOST = [sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1"]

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
# the tests can read it; `__leinwand()` reads the page's canvas (ImageData).
LESBAR = """
(() => {
  const echt = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (art, attribute) {
    if (art === 'webgl' || art === 'webgl2') attribute = Object.assign({}, attribute, {preserveDrawingBuffer: true});
    return echt.call(this, art, attribute);
  };
  window.__leinwand = () => {
    const c = document.getElementById('canvas');
    const t = document.createElement('canvas');
    t.width = c.width; t.height = c.height;
    const g = t.getContext('2d');
    g.drawImage(c, 0, 0);
    return g.getImageData(0, 0, t.width, t.height);
  };
})();
"""

# Before the page's scripts: the animation frames that draw are counted, and
# the time of the first one is kept; `__rufe` counts every animation frame
# callback the page asked for, drawing or not. A test's `__nachFrame` runs
# after each frame that drew, while its picture is in the canvas. The
# browser's own requestAnimationFrame stays at hand for the tests' waits.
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
      if (window.__nachFrame) window.__nachFrame();
    });
  };
})();
"""

# The canvas as rows of '#', '.' and '?', one character per toolkit unit
# (its top-left canvas pixel; arguments[0] canvas pixels per unit).
LESEN = """
const k = arguments[0];
const t = window.__leinwand();
const d = t.data;
const zeilen = [];
for (let y = 0; y < t.height; y += k) {
  let z = '';
  for (let x = 0; x < t.width; x += k) {
    const i = (y * t.width + x) * 4;
    const r = d[i], gr = d[i + 1], b = d[i + 2], a = d[i + 3];
    // A canvas not drawn yet is transparent: ' ', not black.
    z += a !== 255 ? ' ' : (r === 0 && gr === 0 && b === 0) ? '#' : (r === 255 && gr === 255 && b === 255) ? '.' : '?';
  }
  zeilen.push(z);
}
return zeilen;
"""

# The files of `arguments[0]` that no cache of the page's origin holds.
FEHLEND = """
const [urls, fertig] = arguments;
(async () => {
  const fehlend = [];
  for (const url of urls) {
    if (!(await caches.match(url, {ignoreVary: true}))) fehlend.push(url);
  }
  return fehlend;
})().then(fertig, (e) => fertig(['(caches: ' + e + ')']));
"""

# The phone that Seite(handy=True) plays: CSS pixels and device pixel ratio.
HANDY = (360, 640, 3)

KONSOLE = re.compile(r'^\S+ \d+:\d+ (".*")$')


class Fehler(Exception):
    pass


def reihe(zeichen, n):
    return zeichen * n


# The runner as the board shows it at its start (x 70..81, y 80..91).
LAEUFER = (
    "....####....",
    "....####..##",
    ".....##...#.",
    ".#########..",
    ".#.######...",
    ".#.######...",
    "##.######...",
    "...######...",
    "....#..#....",
    "...##..#....",
    ".###...#....",
    ".#.....###..",
)


def hat_rahmen(s):
    return s.pixel(0, 0) == "#"


def laeufer_steht(s):
    return s.gleicher_ausschnitt(70, 80, *LAEUFER)


def laeufer_springt(s):
    # The runner's feet have left the ground row's neighbour, the ground stays.
    return s.gleicher_ausschnitt(70, 91, reihe(".", 12), reihe("#", 12))


def spielen(s):
    """Plays on the game's page, once it has drawn: a key starts the game, the
    runner stands at its start, Up makes it jump (its pixels rise)."""
    s.warte_auf_muster(r"^Zeit:  [0-9]+$", 20)
    s.tasten(" ")
    s.warte_auf_zeile(" faesser:  3   m: Man 70 80")
    s.warte_auf_bild(laeufer_steht)
    s.tasten(Keys.ARROW_UP)
    s.warte_auf_bild(laeufer_springt)


class Seite:
    def __init__(self, ordner, lesbar=True, handy=False, server_schalter=(), server=None, schalter=(),
                 vorher=()):
        """Serves the pages in `ordner` and starts Chromium. With `lesbar` the
        canvas can be read (a test); without, the page draws as it does for a
        user (a benchmark). With `handy` Chromium plays a phone: a viewport of
        HANDY (CSS pixels, device pixel ratio), touch, no mouse.
        `server_schalter` go to scripts/seitenserver.py; `server` is another
        server's command instead (run in `ordner`), whose first line on
        standard output names its address (http://HOST:PORT/). `schalter`
        are Chromium's besides its usual ones, `vorher` scripts run before
        every page's own (a browser that lacks something, played)."""
        self.ordner = ordner
        self.zeilen = []  # the program's lines (console.log), in order
        self.meldungen = []  # every console entry: (level, message)
        self.bild = []
        self.leise = False
        self.profil = tempfile.mkdtemp(prefix="pixeltafel-chromium.")
        self.ablage = tempfile.mkdtemp(prefix="pixeltafel-downloads.")  # the page's downloads
        self._server_starten(server, server_schalter)
        optionen = webdriver.ChromeOptions()
        optionen.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for schalter in CHROMIUM_SCHALTER + list(schalter) + ["--user-data-dir=" + self.profil]:
            optionen.add_argument(schalter)
        optionen.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        treiber = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        try:
            self.d = webdriver.Chrome(service=Service(treiber), options=optionen)
        except WebDriverException:
            self._server_beenden()
            raise
        self.lesbar = lesbar
        self.d.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.ablage})
        self.vorher = list(vorher)
        self._tab_vorbereiten()
        if handy:
            self.als_handy()

    def _server_starten(self, server, server_schalter):
        befehl = server or [sys.executable, SERVER, "--port", "0", *server_schalter, self.ordner]
        self.server = subprocess.Popen(befehl, cwd=self.ordner, stdout=subprocess.PIPE, text=True)
        adresse = re.search(r"http://[^\s()]+/", self.server.stdout.readline())
        if not adresse:
            self._server_beenden()
            raise Fehler(f"the page server did not start: {befehl}")
        self.adresse = adresse.group(0)

    def _tab_vorbereiten(self):
        # The tab's own: every page loaded in it gets the scripts.
        for skript in [ZAEHLER] + ([LESBAR] if self.lesbar else []) + self.vorher:
            self.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": skript})

    def als_handy(self):
        """From the next page on Chromium plays the phone HANDY."""
        breite, hoehe, verhaeltnis = HANDY
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": breite, "height": hoehe, "deviceScaleFactor": verhaeltnis, "mobile": True})
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    # --- The page --------------------------------------------------------------------------------

    def oeffnen(self, name):
        """Navigates to the page `name` and waits for its first frame (the
        board's black frame in the top-left corner). Returns the seconds from
        the navigation's start to the first frame that drew, as the page
        measured them. A page that is not cross-origin isolated reloads
        itself once its service worker serves it: that is waited for."""
        return self._laden(lambda: self.d.get(self.adresse + name))

    def neu_laden(self):
        """Reloads the tab as a user's F5 does (the browser's reload of its
        navigation, not the page's own location.reload()) and waits as
        `oeffnen` does."""
        return self._laden(lambda: self.d.execute_cdp_cmd("Page.reload", {}))

    def neuer_tab(self, name):
        """Opens the page `name` in a new tab, which the test goes on in."""
        self.d.switch_to.new_window("tab")
        self._tab_vorbereiten()
        return self.oeffnen(name)

    def offline(self):
        """No network from now on: DevTools takes the tab offline, and the
        server is gone."""
        self.d.execute_cdp_cmd("Network.enable", {})
        self.d.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self._server_beenden()

    def _laden(self, navigieren):
        # The page loaded before is marked, so that a wait sees the new one.
        self.konsole_lesen()
        self._skript("window.__vorher = true")
        self.zeilen.clear()
        self.meldungen.clear()
        navigieren()
        zustand = []

        def isoliert():
            zustand[:] = [self._skript(
                "return window.__vorher ? null : {isoliert: window.crossOriginIsolated, "
                "dienst: !!(navigator.serviceWorker && navigator.serviceWorker.controller), "
                "art: (performance.getEntriesByType('navigation')[0] || {}).type}")]
            return zustand[0] and zustand[0]["isoliert"]

        try:
            self._warte(isoliert, 10, "the page is not cross-origin isolated")
        except Fehler as f:
            # Whether a service worker served it and how it was loaded (a
            # reload, a navigation); None: still the page before, or between two.
            raise Fehler(f"{f}\n--- the page: {zustand[0]}")
        self.canvas = self.d.find_element("id", "canvas")
        self._warte(lambda: self.d.execute_script("return window.__ersterFrame !== undefined"), 20,
                    "the page drew no frame")
        if self.lesbar:
            self.warte_auf_bild(hat_rahmen)
        return self.d.execute_script("return window.__ersterFrame") / 1000

    def ordner_oeffnen(self, name):
        """Navigates to the folder's bare address (http://HOST/FOLDER/) and
        waits until what is there leads to the page `name`: the folder's
        index.html with a link to it, or the page itself, where the index
        forwards to it."""
        self.d.get(self.adresse)
        try:
            self._warte(lambda: self._skript(
                "return document.querySelector('a[href=\"' + arguments[0] + '\"]') !== null || "
                "location.pathname.endsWith('/' + arguments[0])", name), 10,
                f"the folder's address {self.adresse} does not lead to {name}")
        except Fehler as f:
            gezeigt = self._skript("return location.href + ': ' + document.title + ': ' + "
                                   "document.body.innerText.slice(0, 200)")
            raise Fehler(f"{f}\n--- the browser shows: {gezeigt}")

    def warte_bis_behalten(self, namen, sekunden=20):
        """Waits until the pages' service worker keeps the files `namen`."""
        urls = [self.adresse + n for n in namen]
        fehlend = list(urls)

        def behalten():
            fehlend[:] = self.d.execute_async_script(FEHLEND, urls)
            return not fehlend

        try:
            self._warte(behalten, sekunden, "the service worker did not keep all the page's files")
        except Fehler as f:
            raise Fehler(f"{f}\n--- missing: {fehlend}")

    def _skript(self, skript, *argumente):
        """The script's result, or None while the page is between two loads."""
        try:
            return self.d.execute_script(skript, *argumente)
        except WebDriverException:
            return None

    def schliessen(self):
        try:
            self.d.quit()
        finally:
            self._server_beenden()
            shutil.rmtree(self.profil, ignore_errors=True)
            shutil.rmtree(self.ablage, ignore_errors=True)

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

    def warte_bis(self, bedingung, sekunden, meldung):
        """Polls bedingung() (the console read first) until it holds; fails
        with `meldung` after `sekunden`."""
        self._warte(bedingung, sekunden, meldung)

    def _warte(self, bedingung, sekunden, meldung):
        ende = time.monotonic() + sekunden
        while True:
            self.konsole_lesen()
            if bedingung():
                return
            if time.monotonic() > ende:
                raise Fehler(meldung + "\n--- the page's lines:\n" + "\n".join(self.zeilen[-30:]))
            time.sleep(0.05)

    # --- Downloads -------------------------------------------------------------------------------

    def warte_auf_download(self, name, sekunden=10):
        """The bytes of the file `name` once the page's download of it has
        arrived whole (Chromium writes NAME.crdownload until then)."""
        pfad = os.path.join(self.ablage, name)
        self._warte(lambda: os.path.exists(pfad) and not os.path.exists(pfad + ".crdownload"), sekunden,
                    f"no download {name} arrived (the folder has: {sorted(os.listdir(self.ablage))})")
        with open(pfad, "rb") as f:
            return f.read()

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
        self.bild = self.d.execute_script(LESEN, self.massstab())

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

    # --- Touch (canvas coordinates: toolkit units, at any scale) ---------------------------------

    def massstab(self):
        """Canvas pixels per toolkit unit (the page's width is 408 units)."""
        return self.d.execute_script("return arguments[0].width", self.canvas) // 408

    def _im_viewport(self, x, y):
        # The middle of unit (x, y), in CSS pixels of the viewport.
        r = self.d.execute_script(
            "const c = arguments[0], r = c.getBoundingClientRect(); return [r.left, r.top, r.width / c.width];",
            self.canvas)
        k = self.massstab()
        return r[0] + (x + 0.5) * k * r[2], r[1] + (y + 0.5) * k * r[2]

    def beruehren(self, art, *finger):
        """One touch event through the DevTools protocol: art is touchStart,
        touchMove, touchEnd or touchCancel; finger are the touch points held
        after it, (x, y) in toolkit units, in the order of their ids."""
        punkte = []
        for nr, (x, y) in enumerate(finger):
            vx, vy = self._im_viewport(x, y)
            punkte.append({"x": vx, "y": vy, "id": nr})
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": art, "touchPoints": punkte})

    def stift(self, art, x, y):
        """One pen event at unit (x, y): art is mousePressed, mouseMoved or
        mouseReleased (the pen touching the screen, moving, lifted)."""
        vx, vy = self._im_viewport(x, y)
        self.d.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": art, "x": vx, "y": vy, "button": "left", "buttons": 0 if art == "mouseReleased" else 1,
            "clickCount": 1, "pointerType": "pen"})

    def bildschirmtasten(self):
        """The names of the on-screen keys the page shows, in order, or None
        while it shows none."""
        return self.d.execute_script("""
            const l = document.getElementById('pixeltafel-tasten');
            if (!l || getComputedStyle(l).display === 'none') return null;
            return Array.from(l.children).map((k) => k.dataset.taste);""")

    def bildschirmtaste(self, name, art):
        """A finger on the on-screen key `name` (art touchStart) or lifted
        from it (touchEnd)."""
        if name not in (self.bildschirmtasten() or []):
            raise Fehler(f"the page shows no on-screen key {name!r} (it shows {self.bildschirmtasten()})")
        mitte = self.d.execute_script("""
            const k = Array.from(document.querySelectorAll('#pixeltafel-tasten button'))
              .find((k) => k.dataset.taste === arguments[0]);
            if (!k) return null;
            const r = k.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""", name)
        punkte = [] if art == "touchEnd" else [{"x": mitte[0], "y": mitte[1], "id": 0}]
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": art, "touchPoints": punkte})

    def tippen(self, x, y):
        self.beruehren("touchStart", (x, y))
        self.beruehren("touchEnd")

    def ziehen(self, von, nach, schritte=6):
        """One finger from `von` to `nach` in even steps, then lifted."""
        self.beruehren("touchStart", von)
        for i in range(1, schritte + 1):
            self.beruehren("touchMove", (von[0] + (nach[0] - von[0]) * i / schritte,
                                         von[1] + (nach[1] - von[1]) * i / schritte))
        self.beruehren("touchEnd")

    def kneifen(self, mitte, von, bis, schritte=8):
        """Two fingers side by side around `mitte`, their distance going from
        `von` to `bis` units, then lifted."""
        x, y = mitte
        self.beruehren("touchStart", (x - von / 2, y))
        self.beruehren("touchStart", (x - von / 2, y), (x + von / 2, y))
        for i in range(1, schritte + 1):
            a = von + (bis - von) * i / schritte
            self.beruehren("touchMove", (x - a / 2, y), (x + a / 2, y))
        self.beruehren("touchEnd")


def seitendateien(seite):
    """The files of the page `seite` that its service worker keeps: the
    page, the program's script, WebAssembly, worker script and data, the
    manifest and its icons."""
    return [f"{seite}.html", f"{seite}.js", f"{seite}.wasm", f"{seite}.worker.js", f"{seite}.data",
            f"{seite}.webmanifest", f"{seite}-192.png", f"{seite}-512.png"]


def vom_schlichten_host(s, name, dateien, spielen):
    """The page `name` as a player uses it from a plain host, one that sends
    no isolation headers (the page's service worker adds them): a visit, two
    reloads (F5), the page in a new tab; then, once the worker keeps the
    page's files `dateien` and the folder's address, the network off and the
    server gone, a reload in that tab; last the folder's bare address. The
    page plays (spielen(s)) after every load. Returns the first visit's
    seconds to its first frame."""
    erster = []
    ladungen = [("the first visit", lambda: erster.append(s.oeffnen(name))),
                ("the first reload", s.neu_laden),
                ("the second reload", s.neu_laden),
                ("a new tab", lambda: s.neuer_tab(name))]
    for mal, laden in ladungen:
        try:
            laden()
            spielen(s)
        except Fehler as f:
            raise Fehler(f"{mal}: {f}") from None
        if s.fehlermeldungen():
            raise Fehler(f"errors in the console ({mal}):\n" + "\n".join(s.fehlermeldungen()))
    s.warte_bis_behalten(list(dateien) + ["", "index.html"])
    s.offline()
    try:
        s.neu_laden()
        if s.d.execute_script("return navigator.onLine"):
            raise Fehler("the browser is not offline")
        spielen(s)
    except Fehler as f:
        raise Fehler(f"a reload offline: {f}") from None
    s.ordner_oeffnen(name)
    return erster[0]


@contextlib.contextmanager
def seitenkopie(seiten, eigene):
    """A folder that links the files of the pages folder `seiten` but holds
    its own of those named in `eigene` (name: text, or None for a copy of the
    pages' file), without their compressed copies (the server would send
    those instead). Removed at the end."""
    ordner = tempfile.mkdtemp(prefix="pixeltafel-seiten.")
    try:
        for name in os.listdir(seiten):
            if re.sub(r"\.(gz|br)$", "", name) not in eigene:
                os.symlink(os.path.join(seiten, name), os.path.join(ordner, name))
        for name, text in eigene.items():
            if text is None:
                shutil.copy(os.path.join(seiten, name), ordner)
            else:
                with open(os.path.join(ordner, name), "w", encoding="utf-8") as f:
                    f.write(text)
        yield ordner
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def pruefen(lauf):
    """Runs lauf(pages folder) with the folder given as the script's first
    argument (absolute); failures (Fehler) end the script with exit code 1."""
    # A script may take more after the folder (the template's title).
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PAGES-FOLDER")
    try:
        lauf(os.path.abspath(sys.argv[1]))
    except Fehler as f:
        print(f"FEHLER: {f}", file=sys.stderr)
        sys.exit(1)


def ausfuehren(test, art=None, **optionen):
    """Runs test(seite) on the pages folder given as the script's first
    argument, in a Seite (Chromium) or another browser's `art` of it
    (fuchs.Fuchsseite: Firefox), to which `optionen` go; failures end the
    script with exit code 1."""
    def lauf(seiten):
        with (art or Seite)(seiten, **optionen) as seite:
            test(seite)
    pruefen(lauf)
