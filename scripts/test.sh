#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests and the
# real-window tests (under a virtual X display with a window manager, started
# here when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"

if ! xdpyinfo >/dev/null 2>&1; then
  nummer=97
  Xvfb ":$nummer" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill ${wm:-} ${xvfb:-} 2>/dev/null || true' EXIT
  export DISPLAY=":$nummer"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi
export LIBGL_ALWAYS_SOFTWARE=1

ctest --preset default -j"$(nproc)"
