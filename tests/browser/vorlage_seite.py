#!/usr/bin/env python3
"""The template's page, built by a learner against the installed web kit
(tests/pakete/web_test.sh runs this on that build's folder):

    tests/browser/vorlage_seite.py FOLDER TITLE

served as the guide says to try it, by Python's plain static server, which
sends no isolation headers and no compressed copies, it plays in a headless
Chromium: the page has the program's own title (TITLE, the learner's) and
manifest, its icon in the tab is the manifest's first, which web_test.sh has
made from a picture black on its left half and white on its right (the
icon's pixels checked: black, white, and transparent above), the board shows
the template's box, a key and a click reach the program's listeners (their
lines on the console); and so after each reload a player makes (F5), in a
new tab, and, with the network off and the server gone, after a reload;
offline the folder's bare address leads to it too. Then, still offline, the
same page plays on a phone: it fits the screen, a touch on the box is a
tap, and its manifest names the program. Prints the first frame's time of
the first visit and of the phone's."""

import sys

from seite import EINFACHER_HOST, Fehler, HANDY, ausfuehren, seitendateien, vom_schlichten_host

SEITE = "meinprogramm"
TITEL = sys.argv[2]
DATEIEN = seitendateien(SEITE)

MANIFEST = """
const fertig = arguments[arguments.length - 1];
const link = document.querySelector('link[rel="manifest"]');
if (!link) fertig({fehler: 'the page links no manifest'});
else fetch(link.href).then((a) => a.json()).then((m) => fertig({name: m.name, start_url: m.start_url,
    symbole: (m.icons || []).map((i) => i.src)}), (e) => fertig({fehler: String(e)}));
"""


# The page's icon in the tab, and the colours of its pixels at (x, y).
SYMBOL = """
const [punkte, fertig] = [arguments[0], arguments[arguments.length - 1]];
const link = document.querySelector('link[rel="icon"]');
const bild = new Image();
bild.onload = () => {
  const leinwand = document.createElement('canvas');
  leinwand.width = bild.width;
  leinwand.height = bild.height;
  const ctx = leinwand.getContext('2d');
  ctx.drawImage(bild, 0, 0);
  fertig({href: link.getAttribute('href'), groesse: [bild.width, bild.height],
          farben: punkte.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data))});
};
bild.onerror = () => fertig({fehler: 'the page icon ' + link.href + ' does not load'});
bild.src = link.href;
"""
# The learner's 24 x 16 picture in 192 x 192: 8 times, rows 32 to 159.
SYMBOL_PUNKTE = [((40, 90), [0, 0, 0, 255]), ((150, 90), [255, 255, 255, 255]), ((96, 10), [0, 0, 0, 0]),
                 ((96, 180), [0, 0, 0, 0])]


def symbol_pruefen(s):
    e = s.d.execute_async_script(SYMBOL, [p for p, _ in SYMBOL_PUNKTE])
    if "fehler" in e:
        raise Fehler(e["fehler"])
    if e["href"] != f"{SEITE}-192.png" or e["groesse"] != [192, 192]:
        raise Fehler(f"the page's icon is {e['href']!r}, {e['groesse']}, not {SEITE}-192.png of 192 x 192")
    for ((x, y), soll), ist in zip(SYMBOL_PUNKTE, e["farben"]):
        if (ist[3] == 0 and soll[3] == 0) or ist == soll:
            continue
        raise Fehler(f"the page's icon has {ist} at ({x}, {y}), not {soll}")


def kasten(s):
    """The box's top-left corner at (150, 220), white around it."""
    return s.gleicher_ausschnitt(148, 218, "....", "....", "..##", "..#.")


def spielen(s, tippen):
    s.warte_auf_bild(kasten, 10)
    if s.d.title != TITEL:
        raise Fehler(f"the page's title is {s.d.title!r}, not {TITEL!r}")
    s.tasten(" ")
    s.warte_auf_zeile("Taste Space", sekunden=10)
    tippen(200, 240)  # in the box
    s.warte_auf_zeile("getippt 1", sekunden=10)
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))


def test(s):
    dauer = vom_schlichten_host(s, f"{SEITE}.html", DATEIEN, lambda s: spielen(s, s.klick))
    symbol_pruefen(s)
    print(f"ok: the page plays from a plain static server, reloaded, in a new tab and offline "
          f"(first frame of the first visit after {dauer:.2f} s)")

    s.als_handy()
    dauer = s.oeffnen(f"{SEITE}.html")
    if s.d.execute_script("return navigator.onLine"):
        raise Fehler("the browser is not offline")
    rechts = s.d.execute_script("return arguments[0].getBoundingClientRect().right", s.canvas)
    if rechts > HANDY[0]:
        raise Fehler(f"on the phone the board reaches to x = {rechts}, past the screen's {HANDY[0]} pixels")
    try:
        spielen(s, s.tippen)
    except Fehler as f:
        raise Fehler(f"offline, on a phone: {f}") from None
    m = s.d.execute_async_script(MANIFEST)
    if "fehler" in m:
        raise Fehler(m["fehler"])
    if (m["name"], m["start_url"], m["symbole"]) != (TITEL, f"{SEITE}.html", DATEIEN[-2:]):
        raise Fehler(f"the manifest: {m}")
    print(f"ok: and offline on a phone after one visit (first frame after {dauer:.2f} s)")


# Python's own server, as the guide has a learner try the folder.
if __name__ == "__main__":
    ausfuehren(test, server=EINFACHER_HOST)
