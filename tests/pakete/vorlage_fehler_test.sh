#!/usr/bin/env bash
# The template's configuration when what it builds against is missing or
# misplaced, as a learner meets it: the message must name the fix (the
# package to install, what PIXELTAFEL_WINDOWS must point at and what it
# points at now), not only that CMake found no "pixeltafel". Nothing is
# built; each case is one `cmake --preset` in a fresh copy of the template.
#   bash vorlage_fehler_test.sh SOURCE-DIR
set -euo pipefail
quelle=$(cd "$1" && pwd)
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-vorlage.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

# The setting folder of a learner: the template's copy, beside it a zip, a
# folder of other things, and a folder that holds the kit's folder (unpacked
# one level too high: the kit itself is a folder with a toolchain file).
vorlage="$arbeit/projekte/meinprogramm"
mkdir -p "$arbeit/projekte" "$arbeit/anderes/bilder" "$arbeit/oben/pixeltafel-9.9.9-win64-mingw"
cp -r "$quelle/examples/vorlage" "$vorlage"
touch "$arbeit/pixeltafel-9.9.9-win64-mingw.zip" "$arbeit/oben/pixeltafel-9.9.9-win64-mingw/mingw-w64.cmake"

# Runs `cmake --preset PRESET` in the template (from the folder AUFRUF, with
# the environment's PIXELTAFEL_WINDOWS as given) and checks that it fails
# with each expected text in its output, joined into one line (CMake wraps
# long messages).
fall() {
  local name=$1 aufruf=$2 preset=$3
  shift 3
  local ausgabe rc=0
  rm -rf "$vorlage/build"
  ausgabe=$(cd "$aufruf" && cmake -S "$vorlage" --preset "$preset" "${zusatz[@]}" 2>&1) || rc=$?
  ((rc != 0)) || fehler "$name: the configuration succeeded:"$'\n'"$ausgabe"
  local zeile
  zeile=$(tr '\n' ' ' <<<"$ausgabe" | tr -s ' ')
  for text in "$@"; do
    grep -qF -- "$text" <<<"$zeile" || fehler "$name: the output does not say '$text':"$'\n'"$ausgabe"
  done
  echo "ok: $name"
}

zusatz=()
# PIXELTAFEL_WINDOWS: each way it goes wrong, and what the message must
# name besides the variable and the folder that the kit's zip unpacks to.
hilfe="the folder where you unpacked the Windows kit pixeltafel-VERSION-win64-mingw.zip"
fall "PIXELTAFEL_WINDOWS unset" "$vorlage" windows "PIXELTAFEL_WINDOWS is not set" "$hilfe"
while IFS='|' read -r name wert aufruf erwartet; do
  PIXELTAFEL_WINDOWS=$wert fall "PIXELTAFEL_WINDOWS $name" "$aufruf" windows "PIXELTAFEL_WINDOWS is '$wert'" \
    "$erwartet" "$hilfe"
done <<EOF
misspelt|$arbeit/pixeltafel-9.9.9-win64-mingq|$vorlage|there is no such file or folder
the zip|$arbeit/pixeltafel-9.9.9-win64-mingw.zip|$vorlage|that is the zip itself, not the folder unpacked from it
a folder of other things|$arbeit/anderes|$vorlage|has no mingw-w64.cmake, so it is not the kit (it holds bilder)
the folder above the kit|$arbeit/oben|$vorlage|the kit is in the folder $arbeit/oben/pixeltafel-9.9.9-win64-mingw inside it
relative, from elsewhere|../../pixeltafel-9.9.9-win64-mingw|$arbeit/anderes/bilder|taken from this project's folder: $arbeit/pixeltafel-9.9.9-win64-mingw: there is no such file or folder
EOF

# The web kit not installed. (Where it is, the search is switched off: the
# template's own message is what is tested.)
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
if [[ ! -f "$toolchain" ]]; then
  [[ -z "${CI:-}" ]] || fehler "Emscripten is not installed (scripts/deps.sh browser installs it)"
  echo "skipped: the web kit missing (no Emscripten here)"
else
  [[ ! -d /usr/share/emscripten/cache/sysroot/lib/cmake/pixeltafel ]] ||
    zusatz=(-DCMAKE_DISABLE_FIND_PACKAGE_pixeltafel=ON)
  NODE_PATH=/usr/share/nodejs fall "the web kit missing" "$vorlage" web "pixeltafel was not found" \
    "apt install libpixeltafel-web-dev"
fi
echo "ok"
