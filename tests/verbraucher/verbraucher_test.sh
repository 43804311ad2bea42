#!/usr/bin/env bash
# The installed package serves a program's own headless tests: a consumer
# project that links pixeltafel::kopflos alone builds and runs its test, and
# neither its binary nor this project's headless test binaries depend on a
# window library (GL, GLFW, ImGui). The project template (examples/vorlage)
# builds against the same installation: its program with the real window,
# and its test, which passes and needs no window library either.
#   bash verbraucher_test.sh BUILD-DIR SOURCE-DIR [CXX CXXFLAGS LDFLAGS]
# The compiler and flags are the build's own (a sanitizer build's libraries
# need the sanitizer's flags in the program too).
set -euo pipefail
build=$(cd "$1" && pwd)
quelle=$(cd "$2" && pwd)
cxx="${3:-c++}"
cxxflags="${4:-}"
ldflags="${5:-}"
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-verbraucher.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$arbeit/prefix" >/dev/null
# Configures and builds the project in $1 against the installation, into $2.
bauen() {
  cmake -S "$1" -B "$2" -DCMAKE_PREFIX_PATH="$arbeit/prefix" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
  cmake --build "$2" -j2 >/dev/null
}
bauen "$quelle/tests/verbraucher" "$arbeit/build"
"$arbeit/build/verbraucher_test"
bauen "$quelle/examples/vorlage" "$arbeit/vorlage"
[[ -x "$arbeit/vorlage/meinprogramm" ]] || fehler "the template's program was not built"
ctest --test-dir "$arbeit/vorlage" --output-on-failure || fehler "the template's test failed"

fensterlos() {
  local treffer
  treffer=$(ldd "$1" | grep -iE 'lib(GL|EGL|GLX|OpenGL|glfw|imgui)' || true)
  [[ -z "$treffer" ]] || fehler "$(basename "$1") depends on a window library: $treffer"
}
fensterlos "$arbeit/build/verbraucher_test"
fensterlos "$arbeit/vorlage/programm_test"
fensterlos "$build/tests/tafel_test"
fensterlos "$build/tests/spiel_spiel_test"
for beispiel in "$build"/tests/beispiel_*_test; do fensterlos "$beispiel"; done
echo "ok: headless binaries link no window library"
