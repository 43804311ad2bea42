#!/usr/bin/env python3
"""The game's page without the network. It can be installed: its manifest
names the game, asks for a window of its own and has the runner, drawn from
the game's own sprite, as its 192 and 512 pixel icons. Its service worker
keeps the page's files on the first visit, and has kept them before the game
times its wall ("Zeit:"): fetching and keeping them is part of the page's
start, which a program's first timing waits for (it took the processor from
the game's calibration). With the network off (DevTools) and the server
gone, a reload starts the game, and it plays: a key starts it, the runner
jumps."""

import json

from seite import LAEUFER, Fehler, ausfuehren, seitendateien, spielen

SEITE = "fasshupf"
DATEIEN = seitendateien(SEITE)

# The manifest, and each icon's cells: the centre pixel of each of the 12 x 12
# sprite cells ('#' opaque, '.' transparent, '?' anything else), the
# picture's size and whether its opaque pixels are all one grey.
MANIFEST = """
const fertig = arguments[arguments.length - 1];
(async () => {
  const link = document.querySelector('link[rel="manifest"]');
  if (!link) return {fehler: 'the page links no manifest'};
  const manifest = await (await fetch(link.href)).json();
  const symbole = [];
  for (const symbol of manifest.icons || []) {
    const bild = new Image();
    bild.src = new URL(symbol.src, link.href).href;
    await bild.decode();
    const n = bild.naturalWidth;
    const c = document.createElement('canvas');
    c.width = n; c.height = bild.naturalHeight;
    const g = c.getContext('2d');
    g.drawImage(bild, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const zelle = Math.floor(n / 12), rand = Math.floor((n - 12 * zelle) / 2);
    const zeilen = [];
    for (let y = 0; y < 12; y++) {
      let z = '';
      for (let x = 0; x < 12; x++) {
        const i = ((rand + y * zelle + (zelle >> 1)) * n + rand + x * zelle + (zelle >> 1)) * 4;
        z += d[i + 3] === 255 ? '#' : d[i + 3] === 0 ? '.' : '?';
      }
      zeilen.push(z);
    }
    const grau = new Set();
    for (let i = 0; i < d.length; i += 4) if (d[i + 3]) grau.add(d[i] + ',' + d[i + 1] + ',' + d[i + 2] + ',' + d[i + 3]);
    symbole.push({sizes: symbol.sizes, type: symbol.type, breite: n, hoehe: c.height, zeilen, farben: [...grau]});
  }
  return {name: manifest.name, display: manifest.display, start_url: manifest.start_url, symbole};
})().then(fertig, (e) => fertig({fehler: String(e)}));
"""

def manifest_pruefen(s):
    m = s.d.execute_async_script(MANIFEST)
    if "fehler" in m:
        raise Fehler(m["fehler"])
    if (m["name"], m["display"], m["start_url"]) != ("Fasshupf", "standalone", f"{SEITE}.html"):
        raise Fehler(f"manifest: name {m['name']!r}, display {m['display']!r}, start_url {m['start_url']!r}")
    groessen = sorted(i["breite"] for i in m["symbole"])
    if groessen != [192, 512]:
        raise Fehler(f"the manifest's icons are {groessen} pixels wide, not 192 and 512")
    for symbol in m["symbole"]:
        n = symbol["breite"]
        if (symbol["sizes"], symbol["type"], symbol["hoehe"]) != (f"{n}x{n}", "image/png", n):
            raise Fehler(f"icon of {n} pixels: sizes {symbol['sizes']!r}, type {symbol['type']!r}, "
                         f"height {symbol['hoehe']}")
        if symbol["zeilen"] != list(LAEUFER):
            raise Fehler(f"the {n} pixel icon is not the runner: its cells\n  " + "\n  ".join(symbol["zeilen"]))
        if symbol["farben"] != ["128,128,128,255"]:
            raise Fehler(f"the {n} pixel icon has the colours {symbol['farben']}, not the runner's grey alone")


# Before the page's scripts: when the program prints its "Zeit:" line, which
# follows its timing at once, the page's files that no cache holds are
# looked up, into `__beimTimen`.
BEIM_TIMEN = """
(() => {
  const dateien = %s;
  const echt = console.log;
  console.log = function (...a) {
    if (window.__beimTimen === undefined && /^Zeit:/.test(String(a[0]))) {
      window.__beimTimen = null;
      Promise.all(dateien.map((d) => caches.match(new URL(d, location.href).href, {ignoreVary: true})))
        .then((da) => { window.__beimTimen = dateien.filter((d, i) => !da[i]); },
              (e) => { window.__beimTimen = ['(caches: ' + e + ')']; });
    }
    return echt.apply(this, a);
  };
})();
""" % json.dumps(DATEIEN)


def test(s):
    s.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": BEIM_TIMEN})
    s.oeffnen(f"{SEITE}.html")
    s.warte_auf_muster(r"^Zeit:  [0-9]+$", 20)
    s.warte_bis(lambda: s.d.execute_script("return window.__beimTimen") is not None, 5,
                "the page never looked up its files after the game's timing")
    fehlend = s.d.execute_script("return window.__beimTimen")
    if fehlend:
        raise Fehler(f"the game timed its wall before the service worker kept the page's files: {fehlend} missing")
    manifest_pruefen(s)
    s.warte_bis_behalten(DATEIEN)

    s.offline()
    s.oeffnen(f"{SEITE}.html")
    if s.d.execute_script("return navigator.onLine"):
        raise Fehler("the browser is not offline")
    spielen(s)
    if s.fehlermeldungen():
        raise Fehler("errors in the console:\n" + "\n".join(s.fehlermeldungen()))
    print("ok")


if __name__ == "__main__":
    ausfuehren(test)
