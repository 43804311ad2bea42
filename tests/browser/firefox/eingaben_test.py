#!/usr/bin/env python3
"""Keys, the zoom entry and the wheel in Firefox, checked as in Chromium
(../pruefling_test.py) on the page of the real-window tests' own program."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import pruefling_test  # noqa: E402
from fuchs import Fuchsseite  # noqa: E402
from seite import ausfuehren  # noqa: E402

ausfuehren(pruefling_test.test, Fuchsseite)
