#!/usr/bin/env python3
"""A hidden page costs nothing and shows what is current the moment it is
shown again, as a phone's screen goes off and on: the game's page waits on
its start screen, its window is minimised (the page hidden), a key starts the
game unseen, and the page is frozen and made active again through the
DevTools protocol's page lifecycle. While hidden the page runs no frame
callback and makes no WebGL call, and its display makes no board image,
while the game plays. The first frame drawn after the window is shown again
is the game's board (the ground line), not the start screen's wall, and a key
still plays."""

from selenium.webdriver.common.keys import Keys

from seite import LAEUFER, Fehler, ausfuehren, laeufer_steht, reihe

# While the page is hidden: its WebGL calls. After it is shown: the board's
# rows 40 and 92 in the first frame that draws.
BEOBACHTEN = """
window.__verborgen = false;
window.__gl = [];
window.__ersterNachZeigen = null;
document.addEventListener('visibilitychange', () => { window.__verborgen = document.hidden; });
const p = WebGL2RenderingContext.prototype;
for (const name of Object.getOwnPropertyNames(p)) {
  const d = Object.getOwnPropertyDescriptor(p, name);
  if (typeof d.value !== 'function') continue;
  const echt = d.value;
  p[name] = function (...a) {
    if (window.__verborgen && window.__gl.length < 20) window.__gl.push(name);
    return echt.apply(this, a);
  };
}
const k = arguments[0];
const zeile = (d, breite, y) => {
  let z = '';
  for (let x = 0; x < 400; x++) {
    const i = (y * k * breite + x * k) * 4;
    z += d[i] === 0 ? '#' : d[i] === 255 ? '.' : '?';
  }
  return z;
};
window.__nachFrame = () => {
  if (window.__ersterNachZeigen !== null || !window.__gezeigt) return;
  const t = window.__leinwand();
  window.__ersterNachZeigen = [zeile(t.data, t.width, 40), zeile(t.data, t.width, 92)];
};
"""


def fenster(s, zustand):
    kennung = s.d.execute_cdp_cmd("Browser.getWindowForTarget", {})["windowId"]
    s.d.execute_cdp_cmd("Browser.setWindowBounds", {"windowId": kennung, "bounds": {"windowState": zustand}})


def mauer(s):
    return s.pixel(40, 40) == "#" and s.pixel(41, 41) == "." and s.pixel(40, 50) == "#"


def laeufer_rechts(s):
    return s.gleicher_ausschnitt(76, 80, *LAEUFER)


def knopf(s):
    return s.pixel(217, 9) == "#" and s.pixel(303, 35) == "#"


def gespielt(s):
    # Right moved the runner, or (a loaded machine) the game had ended: then
    # the key started the next, or the button shows.
    return laeufer_rechts(s) or laeufer_steht(s) or knopf(s)


def bilder(s):
    """The board images the page's display has made so far."""
    return s.d.execute_script("return Module._pixeltafel_bilder_gemacht()")


def test(s):
    s.oeffnen("fasshupf.html")
    s.warte_auf_muster(r"^Zeit:  [0-9]+$", 20)
    s.warte_auf_bild(mauer)
    s.warte_auf_ruhe()
    s.d.execute_script(BEOBACHTEN, s.massstab())

    fenster(s, "minimized")
    s.warte_bis(lambda: s.d.execute_script("return document.hidden"), 5, "the minimised page is not hidden")
    rufe, gemacht = s.d.execute_script("return window.__rufe"), bilder(s)
    # The game starts unseen and plays; the page is frozen and woken, as a
    # browser does with a page in the background.
    s.tasten(" ")
    s.warte_auf_zeile(" faesser:  3   m: Man 70 80")
    s.d.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "frozen"})
    s.d.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "active"})
    verborgen = {
        "frame callbacks": s.d.execute_script("return window.__rufe") - rufe,
        "WebGL calls": len(s.d.execute_script("return window.__gl")),
        "board images": bilder(s) - gemacht,
    }
    if any(verborgen.values()):
        raise Fehler(f"the hidden page worked: {verborgen} (WebGL: {s.d.execute_script('return window.__gl')})")
    print("ok hidden: no frame, no WebGL call, no board image while the game played")

    s.d.execute_script("window.__gezeigt = true;")
    fenster(s, "normal")
    s.warte_bis(lambda: s.d.execute_script("return window.__ersterNachZeigen !== null"), 5,
                "the page drew no frame after it was shown again")
    zeile40, zeile92 = s.d.execute_script("return window.__ersterNachZeigen")
    # The wall's top row (40) is gone, the ground line (92) is there.
    if zeile40[40:62] == reihe("#", 22) or zeile92[1:399] != reihe("#", 398):
        raise Fehler("the first frame after the page was shown again is not the game's board:\n"
                     f"  row 40: {zeile40}\n  row 92: {zeile92}")
    s.tasten(Keys.ARROW_RIGHT)
    s.warte_bis(lambda: s.zaehle_zeilen("man:  Man 76 80") + s.zaehle_zeilen(" faesser:  3   m: Man 70 80") >= 2,
                5, "Right after the page was shown again did not reach the game")
    s.warte_auf_bild(gespielt)
    print("ok shown: the first frame is the game's board, a key still plays")
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))


ausfuehren(test)
