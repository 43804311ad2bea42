#!/usr/bin/env bash
# The development package, unpacked, used the ways a learner uses it without
# this repository:
# - pkg-config: a program with its window builds with
#   g++ -std=c++20 gruss.cpp $(pkg-config --cflags --libs pixeltafel), and
#   links GLFW; with the window part taken away (its library and .pc file
#   removed, pkg-config seeing no other package's files, so no GLFW, ImGui or
#   GL either) the template's headless test builds with pixeltafel-kopflos,
#   runs and passes, and asking for pixeltafel fails;
# - CMake, the lowest layer alone: find_package(pixeltafel COMPONENTS kern)
#   where giflib is hidden builds and runs a program on the matrix, while
#   COMPONENTS kopflos there fails and names giflib;
# - the examples with the CMakeLists.txt installed beside them, copied out of
#   the package: every example is a target, and one builds; the guide says
#   where they are, and each path of the package it names is there.
# The versions agree: the package's, the .pc files', the CMake package's and
# the guide's title.
#   bash entwicklung_test.sh BUILD-DIR SOURCE-DIR
# Needs the package from the test paket_deb (BUILD-DIR/pakete).
set -euo pipefail
build=$(cd "$1" && pwd)
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-entwicklung.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }
cxx=${CXX:-g++}

deb=$(echo "$build"/pakete/libpixeltafel-dev_*.deb)
[[ -f "$deb" ]] || fehler "no libpixeltafel-dev package in $build/pakete (the test paket_deb makes it)"
dpkg-deb -x "$deb" "$arbeit/mit"
usr="$arbeit/mit/usr"
doku="$usr/share/doc/libpixeltafel-dev"
version=$(dpkg-deb -f "$deb" Version)
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fehler "the package's version $version is not MAJOR.MINOR.PATCH.COMMITS"

# --- One version everywhere ------------------------------------------------------------
pcordner=$(dirname "$(find "$usr/lib" -name pixeltafel-kopflos.pc | head -n 1)")
[[ -f "$pcordner/pixeltafel.pc" ]] || fehler "the package has no pixeltafel.pc and pixeltafel-kopflos.pc"
for pc in pixeltafel pixeltafel-kopflos; do
  pcversion=$(PKG_CONFIG_PATH="$pcordner" pkg-config --modversion "$pc")
  [[ "$pcversion" == "$version" ]] || fehler "$pc.pc says version $pcversion, the package $version"
done
grep -q "set(PACKAGE_VERSION \"$version\")" "$usr"/lib/cmake/pixeltafel/pixeltafelConfigVersion.cmake ||
  fehler "the CMake package's version is not $version: $(grep 'set(PACKAGE_VERSION ' "$usr"/lib/cmake/pixeltafel/pixeltafelConfigVersion.cmake)"
titel=$(head -n 1 "$doku/guide.md")
[[ "$titel" == "# Guide to pixeltafel $version" ]] || fehler "the guide's title is '$titel', not for version $version"
echo "version $version: package, pkg-config, CMake package and guide"

# --- pkg-config, with the window part ----------------------------------------------------
cp "$doku/examples/gruss.cpp" "$arbeit/"
# shellcheck disable=SC2046 # pkg-config's words
(cd "$arbeit" && PKG_CONFIG_PATH="$pcordner" "$cxx" -std=c++20 gruss.cpp \
  $(PKG_CONFIG_PATH="$pcordner" pkg-config --cflags --libs pixeltafel) -o gruss) >"$arbeit/gruss.log" 2>&1 ||
  { cat "$arbeit/gruss.log" >&2; fehler "g++ gruss.cpp \$(pkg-config --cflags --libs pixeltafel) failed"; }
# grep reads all of ldd's output (no -q): quitting at the first match would
# leave ldd writing into a closed pipe, and pipefail would turn its SIGPIPE
# into a failure now and then. The same in every such check of the tests.
ldd "$arbeit/gruss" | grep 'libglfw' >/dev/null || fehler "the window program does not load GLFW: $(ldd "$arbeit/gruss")"
echo "ok: a window program built with pkg-config's pixeltafel"

# --- pkg-config, without the window part ------------------------------------------------
cp -a "$arbeit/mit" "$arbeit/ohne"
ohne_pc="${pcordner/#"$arbeit/mit"/"$arbeit/ohne"}"
rm "$ohne_pc/pixeltafel.pc" "$arbeit"/ohne/usr/lib/libpixeltafel_glfw.a
cp -r "$arbeit/ohne/usr/share/doc/libpixeltafel-dev/examples/vorlage" "$arbeit/vorlage"
export PKG_CONFIG_LIBDIR="$ohne_pc"  # this package's files and no other's
! pkg-config --exists pixeltafel 2>/dev/null || fehler "pkg-config finds pixeltafel although its files are gone"
# shellcheck disable=SC2046
(cd "$arbeit/vorlage" && "$cxx" -std=c++20 programm.cpp programm_test.cpp \
  $(pkg-config --cflags --libs pixeltafel-kopflos) -lgtest_main -lgtest -o programm_test) >"$arbeit/vorlage.log" 2>&1 ||
  { cat "$arbeit/vorlage.log" >&2; fehler "the template's test did not build with pkg-config's pixeltafel-kopflos"; }
unset PKG_CONFIG_LIBDIR
"$arbeit/vorlage/programm_test" >"$arbeit/vorlage-lauf.log" 2>&1 ||
  { cat "$arbeit/vorlage-lauf.log" >&2; fehler "the template's test failed"; }
treffer=$(ldd "$arbeit/vorlage/programm_test" | grep -iE 'lib(GL|EGL|GLX|OpenGL|glfw|imgui)' || true)
[[ -z "$treffer" ]] || fehler "the headless test loads a window library: $treffer"
echo "ok: the template's test built with pkg-config's pixeltafel-kopflos, without the window part, and passed"

# --- CMake: the lowest layer without giflib ------------------------------------------------
mkdir -p "$arbeit/kern"
cat >"$arbeit/kern/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(nurkern LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(pixeltafel REQUIRED COMPONENTS ${TEIL})
add_executable(nurkern nurkern.cpp)
target_link_libraries(nurkern PRIVATE pixeltafel::${TEIL})
EOF
cat >"$arbeit/kern/nurkern.cpp" <<'EOF'
#include <cstdio>
#include <memory>
#include <pixeltafel/Kreis.h>
#include <pixeltafel/Matrix.h>
int main() {
  auto m = std::make_unique<pixeltafel::Matrix>();
  pixeltafel::Kreis(10, 10, 5).Zeichnen(*m);
  std::printf("%d\n", m->Punkte[10][15] ? 1 : 0);  // the circle's leftmost cell
}
EOF
ohne_gif=(-DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON -DCMAKE_PREFIX_PATH="$arbeit/ohne/usr")
cmake -S "$arbeit/kern" -B "$arbeit/kern/build" -DTEIL=kern "${ohne_gif[@]}" >"$arbeit/kern.log" 2>&1 ||
  { cat "$arbeit/kern.log" >&2; fehler "COMPONENTS kern did not configure without giflib"; }
cmake --build "$arbeit/kern/build" >>"$arbeit/kern.log" 2>&1 || { cat "$arbeit/kern.log" >&2; fehler "the kern program did not build"; }
[[ "$("$arbeit/kern/build/nurkern")" == 1 ]] || fehler "the kern program drew no circle"
if cmake -S "$arbeit/kern" -B "$arbeit/kopflos" -DTEIL=kopflos "${ohne_gif[@]}" >"$arbeit/kopflos.log" 2>&1; then
  fehler "COMPONENTS kopflos was found although giflib was hidden"
fi
tr -s ' \n' '  ' <"$arbeit/kopflos.log" | grep 'needs giflib 5' >/dev/null ||
  { cat "$arbeit/kopflos.log" >&2; fehler "the failed configuration does not name giflib"; }
echo "ok: COMPONENTS kern needs no giflib; kopflos names it"

# --- The installed examples and their CMakeLists.txt ---------------------------------------
cp -r "$doku/examples" "$arbeit/beispiele"
cmake -S "$arbeit/beispiele" -B "$arbeit/beispiele/build" -DCMAKE_PREFIX_PATH="$usr" \
  >"$arbeit/beispiele.log" 2>&1 || { cat "$arbeit/beispiele.log" >&2; fehler "the examples' CMakeLists.txt did not configure"; }
ziele=$(cmake --build "$arbeit/beispiele/build" --target help)
for quelle in "$arbeit"/beispiele/*.cpp; do
  name=$(basename "$quelle" .cpp)
  grep -qE "(^|[ /])$name(:|$)" <<<"$ziele" || fehler "the examples' CMakeLists.txt has no target $name"
done
cmake --build "$arbeit/beispiele/build" --target gruss >>"$arbeit/beispiele.log" 2>&1 ||
  { tail -n 30 "$arbeit/beispiele.log" >&2; fehler "the example gruss did not build"; }
[[ -x "$arbeit/beispiele/build/gruss" ]] || fehler "no program gruss"
echo "ok: the installed examples build with their CMakeLists.txt"

# --- Where the guide sends a package user --------------------------------------------------
# Its introduction says where this package has the examples, and every path
# of the package that the guide names is in the package.
sed -n '1,/^## /p' "$doku/guide.md" | tr '\n' ' ' | grep -qF '`/usr/share/doc/libpixeltafel-dev/examples/`' ||
  fehler "the guide's introduction does not say that the examples are in /usr/share/doc/libpixeltafel-dev/examples/"
while read -r pfad; do
  [[ -e "$arbeit/mit$pfad" ]] || fehler "the guide names $pfad, which the package does not have"
done < <(grep -oE '/usr/share/doc/libpixeltafel-dev(/[A-Za-z0-9_.-]+)*' "$doku/guide.md" | sort -u)
echo "ok: the guide's places for a package user are in the package"
