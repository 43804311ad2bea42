# Shared start of the consumer tests, sourced after reading the arguments:
#   source "$(dirname "$0")/lib.sh" BUILD-DIR SOURCE-DIR [CXX CXXFLAGS LDFLAGS]
# Installs the build's development files (cmake --install, the component
# that makes libpixeltafel-dev) into a fresh prefix, $arbeit/prefix, in
# a work folder removed at the end; defines fehler, and bauen, which builds a
# project against that installation with the build's own compiler and flags (a
# sanitizer build's libraries need the sanitizer's flags in the program too).
set -euo pipefail
build=$(cd "$1" && pwd)
quelle=$(cd "$2" && pwd)
cxx="${3:-c++}"
cxxflags="${4:-}"
ldflags="${5:-}"
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-verbraucher.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

prefix="$arbeit/prefix"
cmake --install "$build" --prefix "$prefix" --component entwicklung >"$arbeit/install.log" 2>&1 ||
  { cat "$arbeit/install.log" >&2; fehler "cmake --install failed"; }

# bauen SOURCE BUILD [cmake arguments...]: configures and builds; the logs
# are shown on failure.
bauen() {
  local von="$1" nach="$2"
  shift 2
  cmake -S "$von" -B "$nach" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >"$nach.konfiguration.log" 2>&1 ||
    { cat "$nach.konfiguration.log" >&2; fehler "configuring $von failed"; }
  cmake --build "$nach" -j2 >"$nach.bau.log" 2>&1 ||
    { tail -n 40 "$nach.bau.log" >&2; fehler "building $von failed"; }
}
