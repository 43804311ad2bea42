#!/usr/bin/env python3
"""The pages on a phone: Chromium plays a 360 x 640 phone with a device pixel
ratio of 3 and touch, and the touches come through the DevTools protocol.

On the test program's page (tests/gui/pruefling.cpp, which prints every event
it hears): the page fits the viewport and its cells are whole blocks of device
pixels in a screenshot; a touch on the zoom entry focuses the input that
brings up the phone's keyboard, and text typed there sets the zoom; each touch
is one tap; a finger drags a shape; a pinch steps the zoom and taps nothing.
The on-screen keys (none on a desktop): the arrow keys and Space, under the
board, which still fits; each sends its key's press, auto-repeats while held
and release.
On the game's page: the start screen fits, a tap starts the game, a tap makes
the runner jump, the on-screen keys step it right and left, and a tap on
"Neues Spiel" starts the next game. On the pong example's page, which names
its own keys, a held key moves a paddle for as long as it is held, and a key
from a keyboard takes the on-screen keys away."""

from seite import Fehler, Seite, ausfuehren, reihe

# The zoom entry, in toolkit units.
FELD = (372, 530)
BRETT_HOEHE = 508

# Compares a screenshot of the canvas's board area with the canvas's own
# pixels. The screenshot is in device pixels: it has the canvas's size only
# when each canvas pixel is one device pixel, and equal pixels show that the
# browser copied the canvas and resampled nothing. Returns the first
# difference, or null.
BILDSCHIRM_VERGLEICH = """
const [png, hoehe] = arguments;
return (async () => {
const c = document.getElementById('canvas');
const bild = new Image();
bild.src = 'data:image/png;base64,' + png;
await bild.decode();
if (bild.width !== c.width || bild.height !== hoehe) {
  return `the screenshot has ${bild.width} x ${bild.height} device pixels, the canvas ${c.width} x ${hoehe}`;
}
const lesen = (quelle) => {
  const t = document.createElement('canvas');
  t.width = c.width; t.height = hoehe;
  const g = t.getContext('2d');
  g.drawImage(quelle, 0, 0);
  return g.getImageData(0, 0, c.width, hoehe).data;
};
const gesehen = lesen(bild), gemalt = lesen(c);
for (let i = 0; i < gesehen.length; i += 4) {
  for (let j = 0; j < 3; j++) {
    if (gesehen[i + j] !== gemalt[i + j]) {
      const p = i / 4;
      return `device pixel (${p % c.width}, ${Math.floor(p / c.width)}) of the board is ` +
        `${Array.from(gesehen.slice(i, i + 3))} on the screen, ${Array.from(gemalt.slice(i, i + 3))} in the canvas`;
    }
  }
}
return null;
})();
"""


def masse(s):
    """What keeps the page from fitting the viewport (no scrolling, the canvas
    wholly visible, a whole number of device pixels per unit, the same across
    and down), or None."""
    m = s.d.execute_script("""
        const c = arguments[0], r = c.getBoundingClientRect(), e = document.documentElement;
        return {breite: innerWidth, hoehe: innerHeight, rollBreite: e.scrollWidth, rollHoehe: e.scrollHeight,
                links: r.left, oben: r.top, rechts: r.right, unten: r.bottom,
                quer: r.width * devicePixelRatio / 408, hoch: r.height * devicePixelRatio / 549,
                pixel: c.width / 408,
                tasten: (() => {
                  const l = document.getElementById('pixeltafel-tasten');
                  return l && getComputedStyle(l).display !== 'none' ? l.getBoundingClientRect().top : null;
                })()};""", s.canvas)
    if m["rollBreite"] > m["breite"] or m["rollHoehe"] > m["hoehe"]:
        return (f"the page scrolls: {m['rollBreite']} x {m['rollHoehe']} in a viewport of "
                f"{m['breite']} x {m['hoehe']}")
    if m["links"] < 0 or m["oben"] < 0 or m["rechts"] > m["breite"] or m["unten"] > m["hoehe"]:
        return f"the canvas is not wholly in the viewport: {m}"
    if m["tasten"] is not None and m["unten"] > m["tasten"]:
        return f"the on-screen keys (from {m['tasten']} down) cover the canvas (down to {m['unten']})"
    for richtung in ("quer", "hoch"):
        if abs(m[richtung] - round(m[richtung])) > 1e-6 or round(m[richtung]) != m["pixel"]:
            return (f"a unit is {m[richtung]} device pixels {richtung} and {m['pixel']} canvas pixels: "
                    f"not the same whole number")
    print(f"fits {m['breite']} x {m['hoehe']}: canvas {m['rechts'] - m['links']:.1f} x "
          f"{m['unten'] - m['oben']:.1f} CSS px, {m['pixel']} device px per unit")
    return None


def passt(s):
    # A new viewport reaches the page with its next resize event.
    try:
        s.warte_bis(lambda: masse(s) is None, 5, "the page does not fit the viewport")
    except Fehler:
        raise Fehler(f"the page does not fit the viewport: {masse(s)}")


def scharf(s):
    r = s.d.execute_script("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width];",
                           s.canvas)
    k = s.massstab()
    hoehe = BRETT_HOEHE * k
    aufnahme = s.d.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png",
        "clip": {"x": r[0], "y": r[1], "width": r[2], "height": r[2] * hoehe / (408 * k), "scale": 1}})
    fehler = s.d.execute_script(BILDSCHIRM_VERGLEICH, aufnahme["data"], hoehe)
    if fehler:
        raise Fehler("the board on the screen is not the canvas's blocks: " + fehler)


def zoomfeld(s):
    s.tippen(*FELD)
    s.warte_bis(lambda: s.d.execute_script("return document.activeElement.getAttribute('inputmode')") == "decimal",
                5, "a touch on the zoom entry focused no decimal input (the phone shows no keyboard)")
    # What the phone's keyboard sends: text, no keys.
    s.d.execute_cdp_cmd("Input.insertText", {"text": "2"})
    s.warte_auf_zeile("Zoom: 2.0")
    # The handler rewrote the entry: the input shows the same.
    s.warte_bis(lambda: s.d.execute_script("return document.activeElement.value") == "2.0", 5,
                "the input over the zoom entry does not read 2.0 after typing 2")
    # Enter closes the keyboard and leaves the zoom as it is.
    for art in ("keyDown", "keyUp"):
        s.d.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": art, "key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13})
    s.warte_bis(lambda: s.d.execute_script("return document.activeElement.getAttribute('inputmode')") is None,
                5, "Enter left the input over the zoom entry focused (the keyboard open)")
    # A touch on the entry brings the keyboard back; one on the board takes
    # the focus from the entry, and the keyboard goes.
    s.tippen(*FELD)
    s.warte_bis(lambda: s.d.execute_script("return document.activeElement.getAttribute('inputmode')") == "decimal",
                5, "a second touch on the zoom entry focused no decimal input")
    s.tippen(300, 300)
    s.warte_bis(lambda: s.d.execute_script("return document.activeElement.getAttribute('inputmode')") is None,
                5, "the input over the zoom entry kept the focus after a touch on the board")
    s.tippen(*FELD)
    s.d.execute_script("document.activeElement.select()")
    s.d.execute_cdp_cmd("Input.insertText", {"text": "1"})
    s.warte_auf_zeile("Zoom: 1.0")
    s.tippen(300, 300)


def je_beruehrung_ein_tippen(s):
    # Two touches and a pen's tap on the box, then a touch on the circle; its
    # lines come after anything the box's taps gave.
    s.tippen(50, 50)
    s.tippen(50, 50)
    s.stift("mousePressed", 50, 50)
    s.stift("mouseReleased", 50, 50)
    s.tippen(185, 85)
    s.warte_auf_zeile("Losgelassen: kreis 160 60")
    for zeile in ("Angeklickt: kasten 40 40", "Losgelassen: kasten 40 40"):
        if s.zaehle_zeilen(zeile) != 3:
            raise Fehler(f"two touches and a pen's tap gave {s.zaehle_zeilen(zeile)} lines {zeile!r}:\n" +
                         "\n".join(s.zeilen))
    # The two touches on the box were a double tap: the page keeps its scale.
    skala = s.d.execute_script("return visualViewport.scale")
    if skala != 1:
        raise Fehler(f"a double tap zoomed the page to {skala}")


def ziehen(s):
    # The drag begins at the first move, to unit (57, 58) (touches land in a
    # unit's middle): the box keeps that offset (17, 18) to the finger, which
    # ends in unit (90, 100).
    s.ziehen((50, 50), (90, 100))
    s.warte_auf_zeile("Losgelassen: kasten 73 82")
    if s.zaehle_zeilen("Verschoben: kasten 40 40") != 1:
        raise Fehler("the drag did not move the box from where it was:\n" + "\n".join(s.zeilen))

    def verschoben(s):
        return (s.gleicher_ausschnitt(72, 81, "......", ".#####", ".#....") and
                s.gleicher_ausschnitt(39, 39, "....", "....", "...."))
    s.warte_auf_bild(verschoben)


def kneifen(s):
    vorher = len(s.zeilen)
    # The first finger lands on the box (now at 73..132, 82..121).
    s.kneifen((100, 100), 50, 130)
    s.warte_auf_zeile("Zoom: 1.4")
    s.kneifen((100, 100), 130, 50)
    s.warte_auf_zeile("Zoom: 1.0", 2)
    s.tippen(185, 85)
    s.warte_auf_zeile("Losgelassen: kreis 160 60", 2)
    unerwartet = [z for z in s.zeilen[vorher:] if "kasten" in z]
    if unerwartet:
        raise Fehler("a pinch reached the box's listener: " + ", ".join(unerwartet))


def gedreht(s):
    # The phone turned on its side and back: the page fits each time, and a
    # touch still lands where it is drawn.
    for breite, hoehe in ((640, 360), (360, 640)):
        s.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": breite, "height": hoehe, "deviceScaleFactor": 3, "mobile": True})
        s.warte_bis(lambda: s.d.execute_script("return innerWidth") == breite, 5, f"the viewport never got {breite} wide")
        passt(s)
        n = s.zaehle_zeilen("Losgelassen: kreis 160 60")
        s.tippen(185, 85)
        s.warte_auf_zeile("Losgelassen: kreis 160 60", n + 1)


STANDARDTASTEN = ["Left", "Right", "Up", "Down", "Space"]


def tippe_taste(s, name):
    s.bildschirmtaste(name, "touchStart")
    s.bildschirmtaste(name, "touchEnd")


def bildschirmtasten(s):
    # A program that names no keys gets the arrow keys and Space.
    if s.bildschirmtasten() != STANDARDTASTEN:
        raise Fehler(f"the phone shows the on-screen keys {s.bildschirmtasten()}, not {STANDARDTASTEN}")
    # A tap is one press; a key held repeats as a keyboard's does, and stops
    # when it is let go: the Space tapped after it comes after its last
    # repeat, and so does the next.
    tippe_taste(s, "Space")
    s.warte_auf_zeile("Taste: Space")
    s.bildschirmtaste("Right", "touchStart")
    s.warte_auf_zeile("Taste: Right", 3)
    s.bildschirmtaste("Right", "touchEnd")
    tippe_taste(s, "Space")
    s.warte_auf_zeile("Taste: Space", 2)
    tippe_taste(s, "Space")
    s.warte_auf_zeile("Taste: Space", 3)
    tasten = [z for z in s.zeilen if z.startswith("Taste: ")]
    danach = tasten[tasten.index("Taste: Space", tasten.index("Taste: Right")) + 1:]
    if "Taste: Right" in danach:
        raise Fehler("an on-screen key went on repeating after it was let go:\n" + "\n".join(tasten))


def pruefling(s):
    s.oeffnen("pruefling.html")
    s.warte_auf_zeile("Bereit")
    passt(s)
    scharf(s)
    bildschirmtasten(s)
    zoomfeld(s)
    je_beruehrung_ein_tippen(s)
    ziehen(s)
    kneifen(s)
    gedreht(s)


def spiel(s):
    s.oeffnen("fasshupf.html")
    s.warte_auf_muster(r"^Zeit:  [0-9]+$", 20)
    zeit = int(next(z for z in s.zeilen if z.startswith("Zeit:")).split()[1])
    passt(s)

    s.tippen(200, 300)
    s.warte_auf_zeile("Maus vor chan start")
    s.warte_auf_zeile(" faesser:  3   m: Man 70 80")

    def steht(s):
        return s.gleicher_ausschnitt(1, 92, reihe("#", 398)) and s.gleicher_ausschnitt(70, 80, "....####....")
    s.warte_auf_bild(steht)

    # A jump lifts the runner at once by 14 and then higher: its cells show
    # above row 80, where nothing else is drawn.
    def gesprungen(s):
        return any("#" in z for z in s.ausschnitt(60, 40, 32, 40))
    s.tippen(200, 300)
    s.warte_auf_bild(gesprungen, 2)

    # Nobody jumps any more: the game ends (bound as in spiel_test.py).
    s.warte_auf_zeile("chan ende:  true", sekunden=(209 * (zeit + 13)) / 1000 * 2 + 20)
    s.tippen(260, 22)
    s.warte_auf_zeile("chan1 <-")
    s.warte_auf_zeile(" faesser:  3   m: Man 70 80", 2)

    # At once, before the barrels reach it: the on-screen keys step the
    # runner right and back left, each held until the runner stands there
    # (a slow tap may repeat, as a keyboard's key does).
    for taste, zeile in (("Right", "man:  Man 76 80"), ("Left", "man:  Man 70 80")):
        s.bildschirmtaste(taste, "touchStart")
        s.warte_auf_zeile(zeile)
        s.bildschirmtaste(taste, "touchEnd")


# The right paddle of the pong example: its left edge in column 386, 50 rows from its
# top row (225 at the start, 31 at the top of the field).
PONG_OBEN = """
const [k, bis, runter, fertig] = arguments;
const c = document.getElementById('canvas');
const t = document.createElement('canvas');
t.width = 1; t.height = 468 * k;
const g = t.getContext('2d');
const oben = () => {
  g.drawImage(c, 386 * k, 31 * k, 1, 468 * k, 0, 0, 1, 468 * k);
  const d = g.getImageData(0, 0, 1, 468 * k).data;
  let spalte = '';
  for (let y = 0; y < 468; y++) spalte += d[4 * k * y] === 0 ? '#' : '.';
  return spalte.indexOf('#'.repeat(50)) + 31;
};
// Read at each animation frame until the top row is `bis` or above (with
// `runter`: `bis` or below), 5 s at most: the paddle crosses the field in
// well under a second.
const ende = performance.now() + 5000;
const schauen = () => {
  const o = oben();
  if ((runter ? o >= bis : o <= bis) || performance.now() > ende) fertig(o);
  else window.__rafEcht(schauen);
};
schauen();
"""


def pong_oben(s, bis=1000, runter=False):
    return s.d.execute_async_script(PONG_OBEN, s.massstab(), bis, runter)


def pong(s):
    s.oeffnen("pong.html")
    # The program names its own keys, the two players'.
    s.warte_bis(lambda: s.bildschirmtasten() == ["W", "S", "Up", "Down"], 5,
                "the pong page does not show the on-screen keys W S Up Down")
    passt(s)
    s.warte_bis(lambda: pong_oben(s) == 225, 5, "the right paddle is not at its start")
    # The paddle crosses the field in well under a second: on a busy machine
    # the release may come only once it is at the top, where its stopping
    # cannot be seen. Then a held Down brings it back, and Up is held again.
    for versuch in range(3):
        start = pong_oben(s)
        s.bildschirmtaste("Up", "touchStart")
        bewegt = pong_oben(s, start - 2 * 6)
        s.bildschirmtaste("Up", "touchEnd")
        if bewegt > start - 2 * 6:
            raise Fehler(f"a held on-screen Up did not move the right paddle (its top row is {bewegt})")
        halt = pong_oben(s)
        if halt > 31 + 6:
            break
        s.bildschirmtaste("Down", "touchStart")
        unten = pong_oben(s, 225, runter=True)
        s.bildschirmtaste("Down", "touchEnd")
        if unten < 225:
            raise Fehler(f"a held on-screen Down did not move the right paddle back (its top row is {unten})")
    else:
        raise Fehler("the paddle reached the top while Up was held, three times: whether the release stops it "
                     "is not seen")
    # Let go, the paddle stays while the ball flies on: the field changes
    # three times, the paddle never (the release may meet one step that read
    # the key as still held).
    s.lesen()
    felder = [s.ausschnitt(20, 31, 360, 468)]
    orte = []

    def weiter():
        orte.append(pong_oben(s))
        s.lesen()
        feld = s.ausschnitt(20, 31, 360, 468)
        if feld != felder[-1]:
            felder.append(feld)
        return len(felder) >= 4
    s.warte_bis(weiter, 10, "the ball did not fly on")
    if any(not halt - 6 <= o <= halt for o in orte):
        raise Fehler(f"the right paddle moved on after Up was let go: top row {halt}, then {orte}")

    # A key from a keyboard: the phone has one after all. The on-screen keys
    # go, and the board fits the whole viewport.
    for art in ("keyDown", "keyUp"):
        s.d.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": art, "key": "s", "code": "KeyS", "windowsVirtualKeyCode": 83})
    s.warte_bis(lambda: s.bildschirmtasten() is None, 5, "a key from a keyboard left the on-screen keys shown")
    passt(s)


def am_schreibtisch(s):
    # The same page on a desktop (a Chromium that plays no phone): no
    # on-screen keys, opened anew and reloaded.
    with Seite(s.ordner) as d:
        def neu_geladen():
            d.zeilen.clear()
            d.d.refresh()
        for laden in (lambda: d.oeffnen("pruefling.html"), neu_geladen):
            laden()
            d.warte_auf_zeile("Bereit", sekunden=20)
            if d.d.execute_script("return matchMedia('(pointer: coarse)').matches"):
                raise Fehler("the desktop page's pointer is coarse")
            # The keys are there, hidden.
            tasten = d.d.execute_script("return document.querySelectorAll('#pixeltafel-tasten button').length")
            if tasten != len(STANDARDTASTEN) or d.bildschirmtasten() is not None:
                raise Fehler(f"a desktop page shows the on-screen keys {d.bildschirmtasten()} ({tasten} made)")


def test(s):
    # The on-screen keys first: after the test program's pinch and turns,
    # this Chromium turns the protocol's touches into mouse events alone,
    # which the board takes as clicks but no on-screen key hears.
    spiel(s)
    pong(s)
    pruefling(s)
    am_schreibtisch(s)
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))
    print("ok")


ausfuehren(test, handy=True)
