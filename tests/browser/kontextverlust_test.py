#!/usr/bin/env python3
"""The page survives the loss of its WebGL context, as a phone takes it away
from a page in the background or short of memory: WEBGL_lose_context loses
and restores the context of the game's page.

On the start screen, the board zoomed one notch: while the context is lost
input wakes the page, and its frames make no WebGL call; after the restore
the canvas shows, pixel by pixel, what it showed before (the wall, the zoom,
the toolbar). During play: a key moves the runner while the context is lost;
after the restore the runner stands where it went, and Left takes it back. At
game over: the record on the board and the button, pixel by pixel as before
the loss. Each loss is given back (the page prevents its default, without
which no restore comes)."""

from selenium.webdriver.common.keys import Keys

from seite import LAEUFER, Fehler, ausfuehren, laeufer_steht, reihe

# The board's rows (toolkit units); the toolbar lies below.
BRETT_HOEHE = 508

# Counts the context's events, and the WebGL calls made while it is lost
# (deleting is allowed: the page lets go of what the loss took).
BEOBACHTEN = """
const c = document.getElementById('canvas');
window.__gl = c.getContext('webgl2');
window.__verlust = window.__gl.getExtension('WEBGL_lose_context');
window.__verloren = 0;
window.__wiederhergestellt = 0;
window.__imVerlust = false;
window.__aufrufe = [];
c.addEventListener('webglcontextlost', () => { window.__verloren++; window.__imVerlust = true; });
c.addEventListener('webglcontextrestored', () => { window.__wiederhergestellt++; window.__imVerlust = false; });
const p = WebGL2RenderingContext.prototype;
for (const name of Object.getOwnPropertyNames(p)) {
  const d = Object.getOwnPropertyDescriptor(p, name);
  if (typeof d.value !== 'function' || name.startsWith('delete') || name === 'isContextLost') continue;
  const echt = d.value;
  p[name] = function (...a) {
    if (window.__imVerlust && window.__aufrufe.length < 20) window.__aufrufe.push(name);
    return echt.apply(this, a);
  };
}
return window.__verlust !== null;
"""

# Keeps the canvas's pixels under a name, and compares the canvas with them.
MERKEN = """
window['__bild_' + arguments[0]] = window.__leinwand();
"""
VERGLEICHEN = """
const [name, k, bis] = arguments;
const alt = window['__bild_' + name];
const c = window.__leinwand();
if (c.width !== alt.width || c.height !== alt.height) {
  return {falsch: -1, text: `the canvas is ${c.width} x ${c.height}, it was ${alt.width} x ${alt.height}`};
}
const neu = c.data, a = alt.data;
const ende = Math.min(a.length, bis * k * c.width * 4);
let falsch = 0, erstes = null;
for (let i = 0; i < ende; i += 4) {
  if (a[i] !== neu[i] || a[i + 1] !== neu[i + 1] || a[i + 2] !== neu[i + 2] || a[i + 3] !== neu[i + 3]) {
    if (erstes === null) {
      const p = i / 4;
      erstes = `the first at unit (${Math.floor(p % c.width / k)}, ${Math.floor(p / c.width / k)}): ` +
        `RGBA ${Array.from(a.slice(i, i + 4))} before, ${Array.from(neu.slice(i, i + 4))} now`;
    }
    falsch++;
  }
}
return {falsch: falsch, text: `${falsch} of ${ende / 4} canvas pixels differ` +
  (erstes ? `, ${erstes}` : '')};
"""


def mauer(s):
    return s.pixel(40, 40) == "#" and s.pixel(41, 41) == "." and s.pixel(40, 50) == "#"


def knopf(s):
    return s.pixel(217, 9) == "#" and s.pixel(303, 35) == "#" and s.pixel(260, 9) == "#"


def laeufer_rechts(s):
    # The runner one step (6 cells) right of its start, on the ground line.
    return s.gleicher_ausschnitt(76, 80, *LAEUFER) and s.gleicher_ausschnitt(1, 92, reihe("#", 398))


def zurueck_oder_ende(s):
    return laeufer_steht(s) or knopf(s)


def verlieren(s, waehrenddessen):
    """Loses the context, runs waehrenddessen() while it is lost, checks that
    the page made no WebGL call meanwhile, and restores the context."""
    n = s.d.execute_script("return window.__verloren")
    s.d.execute_script("window.__aufrufe = []; window.__verlust.loseContext();")
    s.warte_bis(lambda: s.d.execute_script("return window.__verloren") > n, 5,
                "the canvas reported no webglcontextlost")
    waehrenddessen()
    aufrufe = s.d.execute_script("return window.__aufrufe")
    if aufrufe:
        raise Fehler(f"while its context was lost the page called WebGL: {', '.join(aufrufe)}")
    s.d.execute_script("window.__verlust.restoreContext();")
    s.warte_bis(lambda: s.d.execute_script("return window.__wiederhergestellt") > n, 5,
                "the context was never given back (no webglcontextrestored: the page did not prevent "
                "the loss's default)")


def wie_vorher(s, name, was="what it showed before the loss", bis=10000):
    """Waits until the canvas shows, pixel by pixel, what it kept as `name`
    (its rows above unit row `bis`)."""
    ergebnis = {}

    def gleich():
        ergebnis.update(s.d.execute_script(VERGLEICHEN, name, s.massstab(), bis))
        return ergebnis["falsch"] == 0

    try:
        s.warte_bis(gleich, 5, f"the canvas never showed again {was}")
    except Fehler as f:
        raise Fehler(f"{f}\n--- {ergebnis.get('text')}")


def anders_als(s, name):
    s.warte_bis(lambda: s.d.execute_script(VERGLEICHEN, name, s.massstab(), BRETT_HOEHE)["falsch"] != 0, 5,
                "the wheel did not change the picture")


def ausser_ruhe(s):
    """Input that wakes the page's frames: the pointer over the board."""
    s.zeiger(300, 300)
    s.zeiger(301, 301)
    s.d.execute_async_script("const fertig = arguments[0]; let n = 0;"
                             "const f = () => (++n >= 10 ? fertig() : window.__rafEcht(f)); window.__rafEcht(f);")


def test(s):
    s.oeffnen("fasshupf.html")
    if not s.d.execute_script(BEOBACHTEN):
        raise Fehler("this Chromium has no WEBGL_lose_context")
    zeit = int(s.warte_auf_muster(r"^Zeit:  [0-9]+$", 20).split()[1])
    s.warte_auf_bild(mauer)

    # The start screen, zoomed: the zoom must survive the loss.
    s.warte_auf_ruhe()
    s.d.execute_script(MERKEN, "zoom1")
    s.rad(200, 250, 1)
    anders_als(s, "zoom1")
    s.warte_auf_ruhe()
    s.d.execute_script(MERKEN, "start")
    verlieren(s, lambda: ausser_ruhe(s))
    wie_vorher(s, "start")
    print("ok start screen: the zoomed board and the toolbar as before the loss")

    # Back to zoom 1, and play.
    s.rad(200, 250, -1)
    # The board as at the start (the zoom entry now reads 1.0).
    wie_vorher(s, "zoom1", "the start screen at zoom 1", BRETT_HOEHE)
    s.tasten(" ")
    s.warte_auf_zeile(" faesser:  3   m: Man 70 80")

    def rechts():
        s.tasten(Keys.ARROW_RIGHT)
        s.warte_auf_zeile("man:  Man 76 80")
    verlieren(s, rechts)
    s.warte_auf_bild(laeufer_rechts)
    # A key still plays: Left takes the runner back. On a loaded machine the
    # game (its first barrel comes at tick 209) may have ended meanwhile:
    # then the key starts the next game, with the runner at its start too,
    # or the game ends just after the step, and the button shows.
    s.tasten(Keys.ARROW_LEFT)
    s.warte_bis(lambda: s.zaehle_zeilen("man:  Man 70 80") + s.zaehle_zeilen(" faesser:  3   m: Man 70 80") >= 2,
                5, "Left after the restore did not reach the game")
    neu = s.zaehle_zeilen(" faesser:  3   m: Man 70 80") == 2
    s.warte_auf_bild(zurueck_oder_ende)
    print("ok during play: the step taken while the context was lost shows, a key still plays" +
          (" (the next game: the first had ended)" if neu else ""))

    # The game ends by itself.
    s.warte_auf_zeile("chan ende:  true", 2 if neu else 1, sekunden=(209 * (zeit + 13)) / 1000 * 2 + 20)
    s.warte_auf_bild(knopf)
    s.warte_auf_ruhe()
    s.d.execute_script(MERKEN, "ende")
    verlieren(s, lambda: ausser_ruhe(s))
    wie_vorher(s, "ende")
    s.klick(260, 22)
    s.warte_auf_zeile(" faesser:  3   m: Man 70 80", 3 if neu else 2)
    print("ok game over: the record and the button as before the loss, the button still works")
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))


ausfuehren(test)
