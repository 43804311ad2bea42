#!/usr/bin/env python3
"""Keys, the zoom entry and the wheel in Firefox, checked as in Chromium
(../pruefling_test.py) on the page of the real-window tests' own program.

Not a CI test for now (its name does not end in _test): it passed before
../pruefling_test.py began to press Ctrl+C through selenium's ActionChains,
which the Firefox driver does not offer yet. Run by hand:

    tests/browser/firefox/lauf.sh tests/browser/firefox/eingaben_probe.py build/browser/seiten
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import pruefling_test  # noqa: E402
from fuchs import Fuchsseite  # noqa: E402
from seite import ausfuehren  # noqa: E402

ausfuehren(pruefling_test.test, Fuchsseite)
