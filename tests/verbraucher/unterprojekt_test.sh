#!/usr/bin/env bash
# pixeltafel taken into another project from its sources (FetchContent from
# this folder): the project (tests/verbraucher/unterprojekt) fails to
# configure if pixeltafel brings a program or test of its own, builds its
# headless test program on the library and runs it; installing that project
# installs nothing of pixeltafel's.
#   bash unterprojekt_test.sh SOURCE-DIR [CXX]
set -euo pipefail
quelle=$(cd "$1" && pwd)
cxx="${2:-c++}"
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-unterprojekt.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

cmake -S "$quelle/tests/verbraucher/unterprojekt" -B "$arbeit/build" -DPIXELTAFEL_QUELLEN="$quelle" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" >"$arbeit/konfiguration.log" 2>&1 ||
  { cat "$arbeit/konfiguration.log" >&2; fehler "configuring the project that takes pixeltafel in failed"; }
cmake --build "$arbeit/build" --target verbraucher_test -j2 >"$arbeit/bau.log" 2>&1 ||
  { tail -n 40 "$arbeit/bau.log" >&2; fehler "building the project that takes pixeltafel in failed"; }
"$arbeit/build/verbraucher_test"
cmake --install "$arbeit/build" --prefix "$arbeit/installiert" >"$arbeit/install.log" 2>&1 ||
  { cat "$arbeit/install.log" >&2; fehler "installing the project that takes pixeltafel in failed"; }
[[ -z "$(find "$arbeit/installiert" -type f 2>/dev/null)" ]] ||
  fehler "installing the project installs pixeltafel's files: $(cd "$arbeit/installiert" && find . -type f | head)"
echo "ok: taken in, pixeltafel gives the library alone"
