#!/usr/bin/env bash
# The Windows zip, made by CPack from this build into BUILD-DIR/pakete, and
# unpacked: one folder with the build's fasshupf.exe (the one the test
# windows_exe checks for its icon and manifest), a read-me, and the licence
# texts of the libraries linked into the program, each named in the read-me;
# texts with Windows line ends, nothing else. Then the unpacked program passes
# the game's real-window test under Wine (tests/gui/spiel_test.sh, with
# PIXELTAFEL_EMULATOR).
#   bash zip_test.sh BUILD-DIR SOURCE-DIR CPACK FASSHUPF.EXE
source "$(dirname "$0")/lib.sh" "$1" "$2" "$3"
exe=$4
zip=$(echo "$pakete"/fasshupf-*-win64.zip)
[[ -f "$zip" ]] || fehler "cpack made $(ls "$pakete")"
(cd "$arbeit" && cmake -E tar xf "$zip")
ordner="$arbeit/$(basename "$zip" .zip)"
[[ -d "$ordner" ]] || fehler "the zip does not unpack into one folder $(basename "$ordner")"

# Each licence file with a phrase that only its own text has.
lizenzen=(
  "GLFW.txt|This software is provided 'as-is'"
  "Dear-ImGui.txt|Omar Cornut"
  "mingw-w64-runtime.txt|Files: mingw-w64-libraries/winpthreads/*"
  "GCC-runtime.txt|GCC RUNTIME LIBRARY EXCEPTION"
  "GPL-3.txt|Version 3, 29 June 2007"
  "giflib.txt|The GIFLIB distribution is Copyright (c) 1997  Eric S. Raymond"
  "stb.txt|Upstream-Name: stb"
)
erwartet=(fasshupf.exe README.txt)
for eintrag in "${lizenzen[@]}"; do
  datei=${eintrag%%|*}
  satz=${eintrag#*|}
  erwartet+=("licenses/$datei")
  [[ -f "$ordner/licenses/$datei" ]] || fehler "the zip lacks licenses/$datei"
  grep -qF -- "$satz" "$ordner/licenses/$datei" || fehler "licenses/$datei is not the text it names (no '$satz')"
  grep -qE "^ +$datei " "$ordner/README.txt" || fehler "README.txt does not name licenses/$datei"
done
gesehen=$(cd "$ordner" && find . -type f | sed 's#^\./##' | LC_ALL=C sort)
[[ "$gesehen" == "$(printf '%s\n' "${erwartet[@]}" | LC_ALL=C sort)" ]] ||
  fehler "the zip holds other files than expected: $(tr '\n' ' ' <<<"$gesehen")"

# Windows line ends throughout the texts.
for datei in "$ordner"/README.txt "$ordner"/licenses/*.txt; do
  ! grep -qv $'\r$' "$datei" || fehler "${datei#"$ordner"/} has lines without CR LF"
done

cmp -s "$ordner/fasshupf.exe" "$exe" || fehler "the zip's fasshupf.exe is not the build's"
echo "size: $(basename "$zip") $(stat -c %s "$zip")"

bash "$quelle/tests/gui/spiel_test.sh" "$build" "$ordner/fasshupf.exe"
echo "ok"
