#!/usr/bin/env python3
"""The game's page in Firefox, played as in Chromium (../spiel_test.py): the
wall on the start screen cell for cell, a key starts play, the ground line
and the runner, a game that ends by itself, a click on "Neues Spiel", and
the lines in order."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import spiel_test  # noqa: E402
from fuchs import Fuchsseite  # noqa: E402
from seite import ausfuehren  # noqa: E402

ausfuehren(spiel_test.test, Fuchsseite)
