#!/usr/bin/env bash
# The installed headers are the public ones, and each compiles on its own
# against the installation alone: a public header that includes one that is
# not installed fails here. The library's insides (the platform, the scale,
# the real display's and the page's code) are not installed.
#   bash kopfdateien_test.sh BUILD-DIR SOURCE-DIR [CXX CXXFLAGS LDFLAGS]
source "$(dirname "$0")/lib.sh" "$@"

mapfile -t koepfe < <(cd "$prefix/include" && find pixeltafel -name '*.h' | sort)
((${#koepfe[@]} > 0)) || fehler "no headers installed"
printf 'installed: %s\n' "${koepfe[@]}"
innen='^pixeltafel/tk/(glfw/|browser/|Plattform\.h|Skalierung\.h|Fertigmeldung\.h|Ausnahmetext\.h)'
! printf '%s\n' "${koepfe[@]}" | grep -E "$innen" || fehler "the library's own headers are installed (above)"
for pflicht in pixeltafel/Pixeltafel.h pixeltafel/tk/Kopflos.h pixeltafel/tk/Tasten.h; do
  printf '%s\n' "${koepfe[@]}" | grep -xF "$pflicht" >/dev/null || fehler "$pflicht is not installed"
done

for kopf in "${koepfe[@]}"; do
  printf '#include <%s>\n' "$kopf" >"$arbeit/einzeln.cpp"
  # shellcheck disable=SC2086 # the flags are words
  "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wshadow -Werror -I"$prefix/include" $cxxflags \
    "$arbeit/einzeln.cpp" >"$arbeit/kopf.log" 2>&1 ||
    { cat "$arbeit/kopf.log" >&2; fehler "$kopf does not compile on its own (warnings are errors) against the installation"; }
done
echo "ok: ${#koepfe[@]} headers, each compiles on its own"
