#!/usr/bin/env python3
"""The game's page in Firefox after one visit, without its server: the
service worker has kept the page's files, and with the server gone a new
visit and a reload start the game, and it plays.

Not yet a test that CI runs (its name does not end in _test): here it failed
three runs in five, the new visit right after the first one ending in
Firefox's NS_ERROR_INTERCEPTION_FAILED (pixeltafel/tk/browser/README.md,
"Firefox"). Run by hand:

    tests/browser/firefox/lauf.sh tests/browser/firefox/ohne_netz_probe.py build/browser/seiten
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from fuchs import Fuchsseite  # noqa: E402
from offline_test import DATEIEN, SEITE  # noqa: E402
from seite import Fehler, ausfuehren, spielen  # noqa: E402


def test(s):
    s.oeffnen(f"{SEITE}.html")
    spielen(s)
    s.warte_bis_behalten(DATEIEN)
    s.offline()
    for wie, laden in (("visited anew", lambda: s.oeffnen(f"{SEITE}.html")), ("reloaded", s.neu_laden)):
        laden()
        spielen(s)
        if s.fehlermeldungen():
            raise Fehler(f"errors in the console, {wie} without the server:\n" + "\n".join(s.fehlermeldungen()))
        print(f"ok: {wie} without the server, it plays")


ausfuehren(test, Fuchsseite)
