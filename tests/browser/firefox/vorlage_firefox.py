#!/usr/bin/env python3
"""The template's page, built by a learner against the installed web kit,
in Firefox (tests/pakete/web_test.sh runs this on that build's folder, after
the Chromium checks of ../vorlage_seite.py):

    tests/browser/firefox/lauf.sh tests/browser/firefox/vorlage_firefox.py FOLDER TITLE

served by Python's plain static server, as the guide says to try it, it
plays on the first visit and after a reload: the program's title, the
template's box, a key and a click reach the program's listeners."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from fuchs import Fuchsseite  # noqa: E402
from seite import EINFACHER_HOST, ausfuehren  # noqa: E402
from vorlage_seite import SEITE, spielen  # noqa: E402


def test(s):
    s.oeffnen(f"{SEITE}.html")
    spielen(s, s.klick)
    s.neu_laden()
    spielen(s, s.klick)
    print("ok: the template's page plays in Firefox, visited and reloaded")


ausfuehren(test, Fuchsseite, server=EINFACHER_HOST)
