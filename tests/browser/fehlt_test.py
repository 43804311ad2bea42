"""A browser that lacks what the page needs: the page says so in words on
the page, in its language (German: <html lang="de">), naming what is missing,
on the first visit and on a reload; it never stays blank. And the program's
run function, where it started, does not end as "an exception of unknown
type": every end names its cause.

Each case is a Chromium of its own: WebGL switched off by Chromium's own
switch, WebAssembly and shared memory taken away by a script that runs
before the page's.
"""

import sys

from seite import Fehler, Seite, pruefen

# (what is missing, Chromium switches, scripts before the page's, words the
# hint must have, whether the program starts)
FAELLE = [
    ("WebGL 2", ["--disable-3d-apis"], [], "WebGL 2", True),
    ("WebAssembly", [], ["delete window.WebAssembly;"], "WebAssembly.", False),
    ("shared memory", [], ["delete window.SharedArrayBuffer;"], "WebAssembly mit Threads", False),
]
# The line the page prints once the run function of a program whose board it
# could not show has ended, and how it must end: as the board closed.
ENDE = "Pixeltafel: the page could not show the board; the run function "
ENDE_RICHTIG = ENDE + "ended as the board closed"
ANFANG = "Diese Seite kann in diesem Browser nicht laufen: ihm fehlt "


def hinweis(s):
    return s._skript("var h = document.getElementById('hinweis'); return h ? h.textContent : null")


def ende(s):
    return next((m for _, m in s.meldungen if ENDE in m), None)


def ein_fall(seiten, name, schalter, vorher, worte, startet):
    with Seite(seiten, schalter=schalter, vorher=vorher) as s:
        for besuch in ("first visit", "reload"):
            s.konsole_lesen()  # what came before this visit is not its own
            s.zeilen.clear()
            s.meldungen.clear()
            if besuch == "first visit":
                s.d.get(s.adresse + "fasshupf.html")
            else:
                s.d.refresh()
            s.warte_bis(lambda: hinweis(s) is not None, 20,
                        f"without {name} ({besuch}) the page says nothing on the page")
            text = hinweis(s)
            if not text.startswith(ANFANG) or worte not in text:
                raise Fehler(f"without {name} ({besuch}) the page says {text!r}, "
                             f"not {ANFANG!r} naming {worte!r}")
            if startet:
                s.warte_bis(lambda: ende(s) is not None, 20,
                            f"without {name} ({besuch}) the run function did not end, or the page did not say so")
                if ENDE_RICHTIG not in ende(s):
                    raise Fehler(f"without {name} ({besuch}) the run function did not end as the board closed:\n"
                                 + ende(s))
            s.konsole_lesen()
            unbekannt = [m for _, m in s.meldungen if "unknown type" in m]
            if unbekannt:
                raise Fehler(f"without {name} ({besuch}) a run function ended without its cause:\n"
                             + "\n".join(unbekannt))
            if s._skript("return window.crossOriginIsolated") is not True:
                raise Fehler(f"without {name} ({besuch}) the page was not isolated: "
                             "the hint is the wrong one's")
        print(f"ok without {name}: {text}")


def lauf(seiten):
    for fall in FAELLE:
        ein_fall(seiten, *fall)


pruefen(lauf)
