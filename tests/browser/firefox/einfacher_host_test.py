#!/usr/bin/env python3
"""The game's page in Firefox from a plain static host (Python's
http.server, as the template's read-me serves a page: no isolation headers,
no compressed copies): a visit plays, and so does each of two reloads that
follow, as a player's F5 makes them."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from fuchs import Fuchsseite  # noqa: E402
from seite import EINFACHER_HOST, Fehler, ausfuehren, spielen  # noqa: E402


def test(s):
    for wie, laden in (("the visit", lambda: s.oeffnen("fasshupf.html")), ("the first reload", s.neu_laden),
                       ("the second reload", s.neu_laden)):
        laden()
        spielen(s)
        if s.fehlermeldungen():
            raise Fehler(f"errors in the console after {wie}:\n" + "\n".join(s.fehlermeldungen()))
        print(f"ok: {wie} plays")


ausfuehren(test, Fuchsseite, server=EINFACHER_HOST)
