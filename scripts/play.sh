#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
source scripts/preset.sh
preset_konfigurieren default
cmake --build --preset default --target fasshupf
exec build/default/game/fasshupf
