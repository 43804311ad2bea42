#!/usr/bin/env bash
# The Debian packages, made by CPack from this build into BUILD-DIR/pakete:
# fasshupf (the game) and libpixeltafel-dev (the library's development files).
#   bash deb_test.sh BUILD-DIR SOURCE-DIR CPACK
# Checks what each package holds, that the game's package depends on the
# packages of every library the program loads, that a program builds against
# the unpacked development package alone and that its dependencies name the
# package of every file its CMake configuration finds, and that lintian
# reports no error (its whole report is printed). Without lintian the test is
# skipped (exit 77) after the other checks, except under CI, where it fails.
source "$(dirname "$0")/lib.sh" "$1" "$2" "$3"
spiel=$(echo "$pakete"/fasshupf_*.deb)
entwicklung=$(echo "$pakete"/libpixeltafel-dev_*.deb)
[[ -f "$spiel" && -f "$entwicklung" ]] || fehler "cpack made $(ls "$pakete")"

# --- What each package holds -------------------------------------------------------
# Every path a package must have, and no file outside /usr. The game's package
# has no library files, the development package no program.
inhalt() { dpkg-deb -c "$1" | awk '{ print $6 }' | sed 's#^\./#/#'; }
pruefe_inhalt() {
  local deb="$1" verboten="$2" pfad liste
  shift 2
  liste=$(inhalt "$deb")
  for pfad in "$@"; do
    grep -qxF "$pfad" <<<"$liste" || fehler "$(basename "$deb") lacks $pfad"
  done
  ! grep -vE '^/usr/' <<<"$liste" || fehler "$(basename "$deb") installs outside /usr"
  ! grep -E "$verboten" <<<"$liste" || fehler "$(basename "$deb") holds files of the other package"
}
pruefe_inhalt "$spiel" '^/usr/(include|lib)/' \
  /usr/games/fasshupf \
  /usr/share/applications/fasshupf.desktop \
  /usr/share/pixmaps/fasshupf.png \
  /usr/share/man/man6/fasshupf.6.gz \
  /usr/share/doc/fasshupf/copyright \
  /usr/share/doc/fasshupf/changelog.gz
pruefe_inhalt "$entwicklung" '^/usr/(games|bin|share/applications|share/pixmaps)/' \
  /usr/include/pixeltafel/Pixeltafel.h \
  /usr/include/pixeltafel/tk/Kopflos.h \
  /usr/lib/cmake/pixeltafel/pixeltafelConfig.cmake \
  /usr/lib/libpixeltafel_kern.a \
  /usr/lib/libpixeltafel_glfw.a \
  /usr/share/doc/libpixeltafel-dev/copyright \
  /usr/share/doc/libpixeltafel-dev/changelog.gz \
  /usr/share/doc/libpixeltafel-dev/guide.md \
  /usr/share/doc/libpixeltafel-dev/examples/gruss.cpp \
  /usr/share/doc/libpixeltafel-dev/examples/vorlage/CMakeLists.txt \
  /usr/share/doc/libpixeltafel-dev/examples/vorlage/programm_test.cpp
# The guide's snippets name their examples; each is in the package beside it.
for beispiel in $(grep -o '^// examples/[a-z/_]*\.cpp' "$quelle/docs/guide.md" | sed 's#^// ##' | sort -u); do
  inhalt "$entwicklung" | grep -xF "/usr/share/doc/libpixeltafel-dev/$beispiel" >/dev/null ||
    fehler "libpixeltafel-dev lacks $beispiel, which its guide quotes"
done
# The template's test needs GoogleTest.
[[ "$(dpkg-deb -f "$entwicklung" Recommends)" == *libgtest-dev* ]] ||
  fehler "libpixeltafel-dev does not recommend libgtest-dev: $(dpkg-deb -f "$entwicklung" Recommends)"

mkdir -p "$arbeit/spiel" "$arbeit/entwicklung"
dpkg-deb -x "$spiel" "$arbeit/spiel"
dpkg-deb -x "$entwicklung" "$arbeit/entwicklung"

# The desktop entry starts the packaged program and shows the packaged icon.
eintrag="$arbeit/spiel/usr/share/applications/fasshupf.desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$eintrag")
icon_name=$(sed -n 's/^Icon=//p' "$eintrag")
[[ -x "$arbeit/spiel/usr/games/$exec_name" ]] || fehler "the desktop entry runs '$exec_name', which the package lacks"
[[ -f "$arbeit/spiel/usr/share/pixmaps/$icon_name.png" ]] || fehler "the desktop entry's icon '$icon_name' is not in the package"

# Each package's changelog names its version; each copyright file the
# project's own statement, the game's also the libraries linked into it.
for deb in "$spiel" "$entwicklung"; do
  paket=$(dpkg-deb -f "$deb" Package)
  version=$(dpkg-deb -f "$deb" Version)
  kopf=$(zcat "$arbeit"/*/usr/share/doc/"$paket"/changelog.gz | head -n 1)
  [[ "$kopf" == "pixeltafel ($version) "* ]] || fehler "$paket $version: the changelog starts with '$kopf'"
  grep -qF "$(head -n 1 "$quelle/packaging/copyright")" "$arbeit"/*/usr/share/doc/"$paket"/copyright ||
    fehler "$paket: the copyright file lacks the project's statement"
done
grep -q 'Upstream-Name: imgui' "$arbeit/spiel/usr/share/doc/fasshupf/copyright" ||
  fehler "fasshupf's copyright file lacks Dear ImGui, which the program contains"
for paket in spiel/usr/share/doc/fasshupf entwicklung/usr/share/doc/libpixeltafel-dev; do
  grep -q 'stb_image_write' "$arbeit/$paket/copyright" ||
    fehler "$paket/copyright lacks stb_image_write, which the library contains"
done

# --- The game's dependencies ----------------------------------------------------------
# The package of every library the program names (DT_NEEDED) is a dependency.
abhaengig=$(dpkg-deb -f "$spiel" Depends)
namen() { tr ',|' '\n\n' <<<"$1" | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$'; }
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
besitzer() {  # the package that ships the file $1, without its architecture
  { dpkg-query -S "$1" 2>/dev/null || true; } | head -n 1 | cut -d: -f1 | cut -d, -f1
}
programm="$arbeit/spiel/usr/games/fasshupf"
mapfile -t benoetigt < <(objdump -p "$programm" | awk '$1 == "NEEDED" { print $2 }')
((${#benoetigt[@]} > 0)) || fehler "the packaged program names no libraries"
for bibliothek in "${benoetigt[@]}"; do
  paket=""
  for ort in "/lib/$multiarch" "/usr/lib/$multiarch" /lib /usr/lib; do
    paket=$(besitzer "$ort/$bibliothek")
    [[ -n "$paket" ]] && break
  done
  [[ -n "$paket" ]] || fehler "no package ships $bibliothek, which fasshupf needs"
  namen "$abhaengig" | grep -xF "$paket" >/dev/null ||
    fehler "fasshupf needs $bibliothek of $paket, but depends only on: $abhaengig"
done
echo "fasshupf depends on: $abhaengig"

# --- The development package ------------------------------------------------------------
# A program's own project builds against the unpacked package alone: the
# headless test program runs, the window program links.
cmake -S "$quelle/tests/verbraucher" -B "$arbeit/verbraucher" -DVERBRAUCHER_FENSTER=ON \
  -DCMAKE_PREFIX_PATH="$arbeit/entwicklung/usr" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >"$arbeit/verbraucher.log" 2>&1 || { cat "$arbeit/verbraucher.log" >&2; fehler "configuring against the package failed"; }
grep -q "^pixeltafel_DIR:PATH=$arbeit/entwicklung/" "$arbeit/verbraucher/CMakeCache.txt" ||
  fehler "the consumer found another pixeltafel: $(grep '^pixeltafel_DIR' "$arbeit/verbraucher/CMakeCache.txt")"
cmake --build "$arbeit/verbraucher" -j2 >"$arbeit/bau.log" 2>&1 ||
  { tail -n 30 "$arbeit/bau.log" >&2; fehler "building against the package failed"; }
"$arbeit/verbraucher/verbraucher_test"

# The files the configuration found for GLFW, Dear ImGui, OpenGL and giflib: the
# package of each must be a dependency of libpixeltafel-dev.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$arbeit/verbraucher/CMakeCache.txt"; }
gefunden=(
  "$(cache glfw3_DIR)/glfw3Config.cmake"
  "$(cache PIXELTAFEL_IMGUI_BACKENDS)/imgui_impl_glfw.h"
  "$(cache OPENGL_INCLUDE_DIR)/GL/gl.h"
  "$(cache PKG_CONFIG_EXECUTABLE)"
  "$(cache GIF_INCLUDE_DIR)/gif_lib.h"
  "$(cache OPENGL_opengl_LIBRARY)"
  "$(cache OPENGL_glx_LIBRARY)"
  "$(cache OPENGL_gl_LIBRARY)"
)
abhaengig=$(dpkg-deb -f "$entwicklung" Depends)
geprueft=0
for datei in "${gefunden[@]}"; do
  [[ -f "$datei" ]] || continue
  # The path as found first (/usr/bin/pkg-config is a link into another package).
  paket=$(besitzer "$datei")
  [[ -n "$paket" ]] || paket=$(besitzer "$(readlink -f "$datei")")
  [[ -n "$paket" ]] || fehler "no package ships $datei, which the configuration found"
  namen "$abhaengig" | grep -xF "$paket" >/dev/null ||
    fehler "the configuration uses $datei of $paket, but libpixeltafel-dev depends only on: $abhaengig"
  geprueft=$((geprueft + 1))
done
((geprueft >= 4)) || fehler "the configuration's cache names only $geprueft of the files looked for"
echo "libpixeltafel-dev depends on: $abhaengig"

# --- lintian -----------------------------------------------------------------------------
echo "sizes: $(stat -c '%n %s' "$spiel" "$entwicklung" | sed "s#$pakete/##g" | paste -sd ' ')"
if ! command -v lintian >/dev/null; then
  [[ -z "${CI:-}" ]] || fehler "lintian is not installed (scripts/deps.sh test installs it)"
  echo "lintian is not installed (scripts/deps.sh test installs it): the packages are unchecked by it"
  exit 77
fi
# Every tag, down to the pedantic and informational ones, is printed; only
# errors fail the test.
bericht=$(lintian --info --pedantic --display-experimental "$spiel" "$entwicklung" 2>&1 |
  grep -v 'running with root privileges' || true)
echo "lintian: ${bericht:-no tags}"
! grep -q '^E: ' <<<"$bericht" || fehler "lintian reports errors"
echo "ok"
