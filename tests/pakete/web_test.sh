#!/usr/bin/env bash
# The web kit, the Debian package libpixeltafel-web-dev made by CPack from the
# browser build (into BUILD-DIR/pakete): its fields (Architecture all) and
# files (all under Emscripten's system root, its documents aside), lintian
# with no error or warning; then apt installs it, and the template, copied
# out of the installed package as a learner copies it, builds for the web
# with the one command its README gives (no path to the kit) and its page
# plays in a headless Chromium from Python's plain static server (no
# isolation headers), and offline on a phone after one visit
# (tests/browser/vorlage_seite.py). Last the package is removed again, and
# nothing of it is left in the system root. The learner renames the program
# and gives it an icon of their own, each in one place (the title in every
# place it shows, the icons made from theirs), and another Emscripten is
# refused in words. Prints the seconds from the start
# of the install to the page playing.
#   bash web_test.sh BUILD-DIR SOURCE-DIR CPACK PYTHON
# Installing needs root: anyone else gets exit 77 (skipped) after the
# package's checks, except under CI, where the test must run and fails instead.
source "$(dirname "$0")/lib.sh" "$1" "$2" "$3"
python=$4
source "$(dirname "$0")/installieren.sh"
deb=$(echo "$pakete"/libpixeltafel-web-dev_*_all.deb)
[[ -f "$deb" ]] || fehler "cpack made $(ls "$pakete")"
[[ "$(dpkg-deb -f "$deb" Architecture)" == all ]] || fehler "Architecture: $(dpkg-deb -f "$deb" Architecture)"
wurzel=/usr/share/emscripten/cache/sysroot
doku=/usr/share/doc/libpixeltafel-web-dev

# --- What the package holds ---------------------------------------------------------------
liste=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's#^\./#/#')
for pfad in \
  $wurzel/include/pixeltafel-web/pixeltafel/Pixeltafel.h \
  $wurzel/include/pixeltafel-web/ergaenzung/stop_token \
  $wurzel/lib/pixeltafel-web/libpixeltafel_kern.a \
  $wurzel/lib/pixeltafel-web/libpixeltafel_tafel.a \
  $wurzel/lib/pixeltafel-web/libpixeltafel_browser.a \
  $wurzel/lib/pixeltafel-web/libpixeltafel_imgui.a \
  $wurzel/lib/pixeltafel-web/libgif.a \
  $wurzel/lib/cmake/pixeltafel/pixeltafelConfig.cmake \
  $wurzel/lib/cmake/pixeltafel/pixeltafelConfigVersion.cmake \
  $wurzel/lib/cmake/pixeltafel/pixeltafelWebTargets.cmake \
  $wurzel/lib/cmake/pixeltafel/pixeltafelSeite.cmake \
  $wurzel/lib/pixeltafel-web/seite/Seite.html.in \
  $wurzel/lib/pixeltafel-web/seite/Seite.webmanifest.in \
  $wurzel/lib/pixeltafel-web/seite/dienst.js \
  $wurzel/lib/pixeltafel-web/seite/seite.js \
  $wurzel/lib/pixeltafel-web/seite/beruehrung.js \
  $wurzel/lib/pixeltafel-web/seite/werkzeugleiste.ttf \
  $wurzel/lib/pixeltafel-web/seite/pixeltafel-192.png \
  $wurzel/lib/pixeltafel-web/seite/pixeltafel-512.png \
  $wurzel/lib/pixeltafel-web/seite/pixeltafelSeitenPacken.cmake \
  $wurzel/lib/pixeltafel-web/seite/symbol_skalieren.py \
  $wurzel/lib/pixeltafel-web/seite/png.py \
  $doku/copyright \
  $doku/changelog.gz \
  $doku/guide.md \
  $doku/examples/vorlage/CMakeLists.txt \
  $doku/examples/vorlage/CMakePresets.json \
  $doku/examples/vorlage/README.md; do
  grep -qxF "$pfad" <<<"$liste" || fehler "the web kit lacks $pfad"
done
! grep -vE "^($wurzel|$doku|/usr|/usr/share|/usr/share/doc|/usr/share/emscripten|/usr/share/emscripten/cache|/usr/share/lintian|/usr/share/lintian/overrides)/|^/usr/share/lintian/overrides/libpixeltafel-web-dev$" <<<"$liste" |
  grep -v '^$' || fehler "the web kit installs outside Emscripten's system root and its documents (above)"
# In the system root only folders of the kit's own: its include/ and lib/ are
# the C library's, where a header or an archive of the kit would shadow or be
# found by any other program.
! grep "^$wurzel/." <<<"$liste" |
  grep -vE "^$wurzel/(include/pixeltafel-web|lib/pixeltafel-web|lib/cmake/pixeltafel)/|^$wurzel/(include|lib|lib/cmake)/$" ||
  fehler "the web kit puts files into the system root's own folders (above)"
! grep -E '/tk/(glfw|browser)/|Kopflos|\.so' <<<"$liste" ||
  fehler "the web kit holds the library's insides, the headless display or shared objects (above)"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ".$doku/copyright" >"$arbeit/copyright"
for text in "Dear ImGui" giflib stb_image_write "the font DejaVu Sans"; do
  grep -q "contains $text" "$arbeit/copyright" || fehler "the copyright file does not name $text"
done
echo "size: $(basename "$deb") $(stat -c %s "$deb"), $(grep -c . <<<"$liste") paths"

if ! command -v lintian >/dev/null; then
  [[ -z "${CI:-}" ]] || fehler "lintian is not installed (scripts/deps.sh browser test installs it)"
  echo "lintian is not installed: the package is unchecked by it"
else
  # Clean: no error and no warning (the overrides say why each is none);
  # pedantic and informational tags are printed.
  bericht=$(lintian --info --pedantic --display-experimental "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  echo "lintian: ${bericht:-no tags}"
  ! grep -qE '^(E|W): ' <<<"$bericht" || fehler "lintian reports errors or warnings"
fi

# --- A learner's page from the installed kit ------------------------------------------------
beginn=$(date +%s.%N)
installieren "$deb" libpixeltafel-web-dev
# Each path of this package that its guide names is there.
while read -r pfad; do
  [[ -e "$pfad" ]] || fehler "the guide names $pfad, which the web kit does not have"
done < <(grep -oE '/usr/share/doc/libpixeltafel-web-dev(/[A-Za-z0-9_.-]+)*' "$doku/guide.md" | sort -u)
cp -r "$doku/examples/vorlage" "$arbeit/meinprogramm"
# The learner names the program where the template's README says, once, and
# draws an icon of their own (a 24 x 16 one: its sizes are made from it).
titel='Punkt & Spur'
sed -i "s/^set(titel \"Mein Programm\")\$/set(titel \"${titel//&/\\&}\")/" "$arbeit/meinprogramm/CMakeLists.txt"
grep -qF "set(titel \"$titel\")" "$arbeit/meinprogramm/CMakeLists.txt" || fehler "the template has no line set(titel \"Mein Programm\")"
"$python" - "$arbeit/meinprogramm/symbol.png" "$quelle/resources" <<'EOF'
import sys
sys.path.insert(0, sys.argv[2])
from png import png_schreiben
# Black on the left half, white on the right, opaque.
png_schreiben(sys.argv[1], 24, 16, b"".join(bytes((0 if x < 12 else 255,) * 3 + (255,))
                                             for y in range(16) for x in range(24)))
EOF
(cd "$arbeit/meinprogramm" && cmake --preset web && cmake --build --preset web) >"$arbeit/bau.log" 2>&1 ||
  { tail -n 40 "$arbeit/bau.log" >&2; fehler "the template did not build for the web against the installed kit"; }
seite="$arbeit/meinprogramm/build/web/seite"
grep -q "^pixeltafel_DIR:PATH=$wurzel/lib/cmake/pixeltafel$" "$arbeit/meinprogramm/build/web/CMakeCache.txt" ||
  fehler "the template found another pixeltafel: $(grep '^pixeltafel_DIR' "$arbeit/meinprogramm/build/web/CMakeCache.txt")"
for datei in meinprogramm.html index.html meinprogramm.js meinprogramm.wasm meinprogramm.worker.js \
  meinprogramm.data meinprogramm.webmanifest meinprogramm-192.png meinprogramm-512.png dienst.js \
  meinprogramm.wasm.gz; do
  [[ -f "$seite/$datei" ]] || fehler "the page's folder lacks $datei: $(ls "$seite")"
done
# Another Emscripten than the kit's (its version faked: Debian has one) is
# refused at configure time, in words that name both versions.
emscripten=$(emcc --version | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -n 1)
(cd "$arbeit/meinprogramm" && cmake --preset web -B build/anders -DEMSCRIPTEN_VERSION=3.1.99) >"$arbeit/anders.log" 2>&1 &&
  fehler "the template configured with Emscripten 3.1.99"
for text in "needs Emscripten $emscripten exactly" "this build's is 3.1.99"; do
  tr '\n' ' ' <"$arbeit/anders.log" | tr -s ' ' | grep -qF "$text" ||
    { cat "$arbeit/anders.log" >&2; fehler "configured with Emscripten 3.1.99, the template does not say '$text'"; }
done
# The title in every place: the page's own, the manifest (vorlage_seite.py
# reads it from the page) and the window's, which the page shows at run time.
grep -qF "<title>Punkt &amp; Spur</title>" "$seite/meinprogramm.html" || fehler "the page's HTML title is not '$titel'"
grep -qF '"name": "Punkt & Spur"' "$seite/meinprogramm.webmanifest" || fehler "the manifest does not name '$titel'"
# The icons are made from the learner's: not the board's, and of the sizes
# the manifest names (vorlage_seite.py looks at their pixels in the page).
for groesse in 192 512; do
  ! cmp -s "$seite/meinprogramm-$groesse.png" "$wurzel/lib/pixeltafel-web/seite/pixeltafel-$groesse.png" ||
    fehler "meinprogramm-$groesse.png is the board's own icon, not the learner's"
done
"$python" "$quelle/tests/browser/vorlage_seite.py" "$seite" "$titel" || fehler "the template's page did not play"
PIXELTAFEL_BROWSER_PYTHON="$python" bash "$quelle/tests/browser/firefox/lauf.sh" "$quelle/tests/browser/firefox/vorlage_firefox.py" "$seite" "$titel" \
  || fehler "the template's page did not play in Firefox"
ende=$(date +%s.%N)
echo "from the kit's install to the page playing: $(awk "BEGIN { printf \"%.1f\", $ende - $beginn }") s"

entfernen
for ordner in include/pixeltafel-web lib/pixeltafel-web lib/cmake/pixeltafel; do
  [[ ! -e "$wurzel/$ordner" ]] || fehler "removing the kit left $wurzel/$ordner"
done
echo "ok"
