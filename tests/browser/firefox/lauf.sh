#!/usr/bin/env bash
# Runs one Firefox test in a virtual display of its own (Firefox has WebGL
# only in a display; headless it has none), with the driver's Node packages
# installed from the lock file if they are not yet.
#   bash lauf.sh TEST.py PAGES-FOLDER [MORE...]
set -euo pipefail
hier="$(cd "$(dirname "$0")" && pwd)"
[[ -d "$hier/node_modules/puppeteer-core" ]] || npm ci --prefix "$hier" --no-audit --no-fund >&2
source "$hier/../../../scripts/anzeige.sh"
ordner="$(mktemp -d /tmp/pixeltafel-firefox-anzeige.XXXXXX)"
trap 'anzeige_beenden; rm -rf "$ordner"' EXIT
anzeige_starten "$ordner" || exit 1
export LIBGL_ALWAYS_SOFTWARE=1
"${PIXELTAFEL_BROWSER_PYTHON:-/usr/bin/python3}" "$@"
