#!/usr/bin/env bash
# Writes the game's icons from the runner's own pixels (game/Symbol.h):
# resources/fasshupf.png (200 x 200, for the desktop entry) and
# resources/fasshupf.ico (256, 200, 48, 32 and 16 pixels, for the Windows
# executable). Needs the default build and ImageMagick; run it after changing
# the runner.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --preset default >/dev/null
cmake --build --preset default --target fasshupf_symbole >/dev/null
build/default/game/fasshupf_symbole "$tmp/symbol.pam" resources/fasshupf.ico
/usr/bin/convert "$tmp/symbol.pam" -strip png32:resources/fasshupf.png
echo "resources/fasshupf.png resources/fasshupf.ico"
