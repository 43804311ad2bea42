#!/usr/bin/env bash
# The installed package serves a program's own headless tests: a consumer
# project that links pixeltafel::kopflos alone builds and runs its test, and
# neither its binary nor this project's headless test binaries depend on a
# window library (GL, GLFW, ImGui). The project template (examples/vorlage),
# copied into a folder of its own as a learner copies it, builds against the
# same installation the way the README says: its program with the real
# window, and its test, which passes and needs no window library either.
#   bash vorlage_test.sh BUILD-DIR SOURCE-DIR [CXX CXXFLAGS LDFLAGS]
source "$(dirname "$0")/lib.sh" "$@"

bauen "$quelle/tests/verbraucher" "$arbeit/build"
"$arbeit/build/verbraucher_test"

cp -r "$quelle/examples/vorlage" "$arbeit/meinprogramm"
rm -rf "$arbeit/meinprogramm/build"
bauen "$arbeit/meinprogramm" "$arbeit/meinprogramm/build"
[[ -x "$arbeit/meinprogramm/build/meinprogramm" ]] || fehler "the template's program was not built"
ctest --test-dir "$arbeit/meinprogramm/build" --output-on-failure || fehler "the template's test failed"

# The template's command turns a session (here one that closes the window at
# once) into a test, which joins the template's tests and passes as written.
printf 'pixeltafel-sitzung 2\ntitel "Mein Programm"\nschliessen\nende\n' >"$arbeit/sitzung.txt"
"$arbeit/meinprogramm/build/sitzung-zu-test" "$arbeit/sitzung.txt" >"$arbeit/meinprogramm/sitzung_test.cpp" ||
  fehler "the template's sitzung-zu-test failed"
cmake --build "$arbeit/meinprogramm/build" -j2 >"$arbeit/sitzung.bau.log" 2>&1 ||
  { tail -n 40 "$arbeit/sitzung.bau.log" >&2; fehler "the test made from a session did not build"; }
ctest --test-dir "$arbeit/meinprogramm/build" --output-on-failure --no-tests=error -R AusDerSitzung ||
  fehler "the test made from a session failed"

fensterlos() {
  local treffer
  treffer=$(ldd "$1" | grep -iE 'lib(GL|EGL|GLX|OpenGL|glfw|imgui)' || true)
  [[ -z "$treffer" ]] || fehler "$(basename "$1") depends on a window library: $treffer"
}
fensterlos "$arbeit/build/verbraucher_test"
fensterlos "$arbeit/meinprogramm/build/programm_test"
fensterlos "$build/tests/tafel_test"
fensterlos "$build/tests/spiel_spiel_test"
for beispiel in "$build"/tests/beispiel_*_test; do fensterlos "$beispiel"; done
echo "ok: headless binaries link no window library"
