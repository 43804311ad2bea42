#!/usr/bin/env bash
# The Windows kit, made by CPack from this build (cpack --preset kit) into
# BUILD-DIR/pakete, and used as a learner on Debian uses it, with nothing of
# this repository or its build on the way: unpacked, its files checked (the
# libraries and their CMake packages, the headers, the guide, the examples
# and the template as the sources have them, the licence texts each named in
# the read-me, Windows line ends, no path of the machine that built it);
# then the template, copied out of the kit, built with the one command its
# README gives (the preset windows: the kit's own toolchain file, a plain
# mingw-w64 one), its test run by ctest under Wine, and its program, which
# must need no DLL but Windows' own, played in a real window under Wine
# (tests/gui/vorlage_fenster.sh, with PIXELTAFEL_EMULATOR).
#   bash bausatz_test.sh BUILD-DIR SOURCE-DIR CPACK OBJDUMP
source "$(dirname "$0")/lib.sh" "$1" "$2" "$3" -D CPACK_COMPONENTS_ALL=entwicklung
objdump=$4
zip=$(echo "$pakete"/pixeltafel-*-win64-mingw.zip)
[[ -f "$zip" ]] || fehler "cpack made $(ls "$pakete")"
name=$(basename "$zip" .zip)
version=${name#pixeltafel-}
version=${version%-win64-mingw}
(cd "$arbeit" && cmake -E tar xf "$zip")
kit="$arbeit/$name"
[[ -d "$kit" ]] || fehler "the zip does not unpack into one folder $name"
echo "size: $name.zip $(stat -c %s "$zip") bytes, unpacked $(du -sb "$kit" | cut -f1) bytes"

# --- The files ---------------------------------------------------------------------------
liste() { (cd "$1" && find . -mindepth 1 -maxdepth 1 | sed 's#^\./##' | LC_ALL=C sort | tr '\n' ' '); }
gleiche_liste() {
  local gesehen
  gesehen=$(liste "$kit/$1")
  [[ "$gesehen" == "$2 " ]] || fehler "$1/ holds '$gesehen', not '$2 '"
}
gleiche_liste . "README.txt doc include lib licenses mingw-w64.cmake"
gleiche_liste lib "cmake libgif.a libglfw3.a libgmock.a libgmock_main.a libgtest.a libgtest_main.a libimgui.a libpixeltafel_glfw.a libpixeltafel_kern.a libpixeltafel_kopflos.a libpixeltafel_tafel.a"
gleiche_liste lib/cmake "GTest glfw3 imgui pixeltafel"
gleiche_liste include "GLFW gif_lib.h gmock gtest imconfig.h imgui.h imgui_impl_glfw.h imgui_impl_opengl3.h imgui_impl_opengl3_loader.h imgui_internal.h imstb_rectpack.h imstb_textedit.h imstb_truetype.h pixeltafel"
gleiche_liste doc "examples guide.md"
for datei in lib/cmake/pixeltafel/pixeltafelConfig.cmake lib/cmake/glfw3/glfw3Config.cmake \
  lib/cmake/imgui/imgui-config.cmake lib/cmake/GTest/GTestConfig.cmake include/GLFW/glfw3.h \
  include/gtest/gtest.h include/pixeltafel/Pixeltafel.h include/pixeltafel/tk/Kopflos.h; do
  [[ -f "$kit/$datei" ]] || fehler "the kit lacks $datei"
done
grep -qF "set(PACKAGE_VERSION \"$version\")" "$kit/lib/cmake/pixeltafel/pixeltafelConfigVersion.cmake" ||
  fehler "the CMake package is not version $version"
[[ "$(head -n 1 "$kit/doc/guide.md")" == "# Guide to pixeltafel $version" ]] ||
  fehler "the guide's title does not name version $version: $(head -n 1 "$kit/doc/guide.md")"
# The examples and the template as the sources have them.
for beispiel in "$quelle"/examples/*.cpp "$quelle/examples/CMakeLists.txt"; do
  cmp -s "$beispiel" "$kit/doc/examples/$(basename "$beispiel")" || fehler "doc/examples/$(basename "$beispiel") is not the source's"
done
[[ "$(liste "$kit/doc/examples")" == "$(cd "$quelle/examples" && ls -d -- *.cpp CMakeLists.txt vorlage | LC_ALL=C sort | tr '\n' ' ')" ]] ||
  fehler "doc/examples/ holds $(liste "$kit/doc/examples")"
diff -r --exclude=build "$quelle/examples/vorlage" "$kit/doc/examples/vorlage" >&2 || fehler "the kit's template is not the source's"

# Each licence file with a phrase that only its own text has, each named in
# the read-me.
lizenzen=(
  "pixeltafel.txt|Copyright 2026 the pixeltafel authors."
  "GLFW.txt|This software is provided 'as-is'"
  "Dear-ImGui.txt|Omar Cornut"
  "giflib.txt|The GIFLIB distribution is Copyright (c) 1997  Eric S. Raymond"
  "stb.txt|Upstream-Name: stb"
  "GoogleTest.txt|Copyright 2008, Google Inc."
  "mingw-w64-runtime.txt|Files: mingw-w64-libraries/winpthreads/*"
  "GCC-runtime.txt|GCC RUNTIME LIBRARY EXCEPTION"
  "GPL-3.txt|Version 3, 29 June 2007"
)
erwartet=""
for eintrag in "${lizenzen[@]}"; do
  datei=${eintrag%%|*}
  satz=${eintrag#*|}
  erwartet+="$datei"$'\n'
  grep -qF -- "$satz" "$kit/licenses/$datei" || fehler "licenses/$datei is not the text it names (no '$satz')"
  grep -qE "^ +$datei " "$kit/README.txt" || fehler "README.txt does not name licenses/$datei"
done
gleiche_liste licenses "$(LC_ALL=C sort <<<"${erwartet%$'\n'}" | tr '\n' ' ' | sed 's/ $//')"
for datei in "$kit"/README.txt "$kit"/licenses/*.txt; do
  ! grep -qv $'\r$' "$datei" || fehler "${datei#"$kit"/} has lines without CR LF"
done
grep -qF "pixeltafel $version for 64-bit Windows" "$kit/README.txt" || fehler "README.txt does not name version $version"
# No text of the kit points back at the machine that built it. (The
# libraries keep their source files' names for assertion messages.)
spur=$(grep -rlE --exclude='*.a' -- "$quelle|$build|windows-deps" "$kit" || true)
[[ -z "$spur" ]] || fehler "files of the kit name paths of the build machine: $spur"

# --- The template, as a learner builds it ------------------------------------------------
vorlage="$arbeit/meinprogramm"
cp -r "$kit/doc/examples/vorlage" "$vorlage"
cd "$vorlage"
start=$(date +%s)
protokoll="$arbeit/vorlage.log"
# The kit as a path relative to the project's folder, which is where the
# template takes it from.
(export PIXELTAFEL_WINDOWS="../$name" && unset CMAKE_PREFIX_PATH &&
  cmake --preset windows && cmake --build --preset windows) >"$protokoll" 2>&1 ||
  { tail -n 40 "$protokoll" >&2; fehler "the template does not build for Windows against the kit"; }
gebaut=$(date +%s)
spur=$(grep -E -- "$quelle|windows-deps" build/windows/CMakeCache.txt || true)
[[ -z "$spur" ]] || fehler "the template's build found something outside the kit: $spur"
exe=build/windows/meinprogramm.exe
[[ -f "$exe" ]] || fehler "no $exe after the build"
# Linked statically: it can be handed on as it is.
bash "$quelle/tests/windows/system_dlls.sh" "$exe" "$objdump" >/dev/null
ctest --preset windows >"$protokoll" 2>&1 || { cat "$protokoll" >&2; fehler "the template's test fails under Wine"; }
getestet=$(date +%s)
bash "$quelle/tests/gui/vorlage_fenster.sh" "$build" "$vorlage/$exe"
gespielt=$(date +%s)

# The kit's package finds what the library needs inside the kit by itself:
# pointed at directly (pixeltafel_DIR, no prefix path), the template's
# configuration takes GLFW, Dear ImGui, giflib and GoogleTest from there.
env -u CMAKE_PREFIX_PATH cmake -S "$vorlage" -B "$arbeit/direkt" --toolchain "$kit/mingw-w64.cmake" \
  -Dpixeltafel_DIR="$kit/lib/cmake/pixeltafel" >"$protokoll" 2>&1 ||
  { tail -n 20 "$protokoll" >&2; fehler "the template does not configure with pixeltafel_DIR alone"; }
for eintrag in glfw3_DIR imgui_DIR GTest_DIR GIF_LIBRARY; do
  grep -q "^$eintrag:[A-Z]*=$kit/" "$arbeit/direkt/CMakeCache.txt" ||
    fehler "with pixeltafel_DIR alone, $(grep "^$eintrag:" "$arbeit/direkt/CMakeCache.txt" || echo "$eintrag unset") is not in the kit"
done
echo "ok (template built in $((gebaut - start)) s, tested in $((getestet - gebaut)) s, played in $((gespielt - getestet)) s)"
