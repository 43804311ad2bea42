#!/usr/bin/env bash
# A program's headless tests build against the installed package on a machine
# without GLFW, Dear ImGui or OpenGL: here they are hidden from CMake (their
# packages disabled, pkg-config with them), and the consumer project asks for
# find_package(pixeltafel REQUIRED COMPONENTS kopflos), builds and runs its
# test. Asked for the real window as well, the same configuration must fail
# and say what is missing (so the hiding works).
#   bash ohne_fenster_test.sh BUILD-DIR SOURCE-DIR [CXX CXXFLAGS LDFLAGS]
source "$(dirname "$0")/lib.sh" "$@"

ohne=(-DCMAKE_DISABLE_FIND_PACKAGE_glfw3=ON -DCMAKE_DISABLE_FIND_PACKAGE_OpenGL=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_imgui=ON -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON)
export PKG_CONFIG_PATH="" PKG_CONFIG_LIBDIR=/nonexistent

bauen "$quelle/tests/verbraucher" "$arbeit/kopflos" "${ohne[@]}"
"$arbeit/kopflos/verbraucher_test"
! grep -E '^(glfw3_DIR|OPENGL_[a-z_]*LIBRARY|PIXELTAFEL_IMGUI_BACKENDS):[A-Z]*=/' "$arbeit/kopflos/CMakeCache.txt" ||
  fehler "the headless component looked up a window library (above)"

if cmake -S "$quelle/tests/verbraucher" -B "$arbeit/fenster" -DCMAKE_PREFIX_PATH="$prefix" \
  -DVERBRAUCHER_FENSTER=ON "${ohne[@]}" >"$arbeit/fenster.log" 2>&1; then
  fehler "the real window's component was found although GLFW, ImGui and OpenGL were hidden"
fi
# (CMake wraps the message; the words are compared with the breaks undone.)
tr -s ' \n' '  ' <"$arbeit/fenster.log" | grep 'needs what was not found: OpenGL, GLFW 3.3 .*Dear ImGui' >/dev/null ||
  { cat "$arbeit/fenster.log" >&2; fehler "the failed configuration does not say what is missing"; }
echo "ok: COMPONENTS kopflos needs no window library; the window's component names what it lacks"
