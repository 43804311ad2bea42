#!/usr/bin/env python3
"""The game's page from the host a user has: Python's plain static server,
which sends no isolation headers (and no compressed copies). The page's
service worker adds the headers; every load after the first visit is
isolated and plays: two reloads as a player makes them (F5), the page in a
new tab, and, with the network off and the server gone, a reload. Offline
the folder's bare address opens too (its index.html, the list of pages)."""

from seite import EINFACHER_HOST, ausfuehren, seitendateien, spielen, vom_schlichten_host

SEITE = "fasshupf"


def test(s):
    vom_schlichten_host(s, f"{SEITE}.html", seitendateien(SEITE), spielen)
    print("ok")


ausfuehren(test, server=EINFACHER_HOST)
