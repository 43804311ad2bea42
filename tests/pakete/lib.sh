# Shared start of the package tests, sourced after reading the arguments:
#   source "$(dirname "$0")/lib.sh" BUILD-DIR SOURCE-DIR CPACK [CPACK ARGUMENTS...]
# Sets build, quelle and arbeit (a work folder removed at the end), defines
# fehler, and makes the build's packages with cpack into pakete
# (BUILD-DIR/pakete, emptied first), where the Debian install test finds them.
# Further arguments go to cpack (the Windows kit: -D CPACK_COMPONENTS_ALL=entwicklung).
set -euo pipefail
build=$(cd "$1" && pwd)
quelle=$(cd "$2" && pwd)
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-pakete.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

pakete="$build/pakete"
rm -rf "$pakete"
"$3" --config "$build/CPackConfig.cmake" -B "$pakete" "${@:4}" >"$arbeit/cpack.log" 2>&1 ||
  { cat "$arbeit/cpack.log" >&2; fehler "cpack failed"; }
