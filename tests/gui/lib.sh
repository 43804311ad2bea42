# Shared helpers of the real-window tests. A test script sources this file with
# the build directory as its first argument:
#
#   source "$(dirname "$0")/lib.sh" "$1"
#   starte_pruefling                   # tests/pruefling, window found, ready
#   starte_beispiel malen              # examples/malen, window found
#   klick 300 300                      # window coordinates (toolkit units)
#   ziehen 50 50 51 51 81 71           # press, moves, release
#   warte_auf_zeile "Taste: Left"      # a line of the program's stdout
#   warte_auf_bild pruefe_etwas        # screenshots until a check passes
#
# A Windows build runs its programs (NAME.exe) through the runner named in
# PIXELTAFEL_EMULATOR (wine); the test command starts one Wine session for all.
#
# Without a usable $DISPLAY it starts its own Xvfb with the openbox window
# manager (scripts/anzeige.sh: Alt+F4 closes, a click focuses) and removes
# everything it started when the script ends. Needs xvfb, xdotool, wmctrl,
# imagemagick, openbox, x11-utils and x11-xserver-utils (xset).

set -euo pipefail
export LC_ALL=C

BUILD=$(cd "${1:?usage: bash test.sh BUILD-DIR}" && pwd)
ARBEIT=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-gui.XXXXXX")
AUSGABE="$ARBEIT/ausgabe.txt"  # the program's stdout
FEHLERAUSGABE="$ARBEIT/fehler.txt"
PID=""
WID=""
BEGLEITER=()  # processes a test starts beside the program, ended with it
_WIEDERHOLUNG_VORHER=""  # the display's auto-repeat, when a test changed it
GEHALTEN=()  # keys held down (taste_halten), let go if the test ends first

aufraeumen() {
  local rc=$?
  [[ -n "$PID" ]] && kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null || true
  local begleiter
  for begleiter in "${BEGLEITER[@]}"; do
    kill "$begleiter" 2>/dev/null && wait "$begleiter" 2>/dev/null || true
  done
  # A sanitizer build reports on standard error; any report fails the test.
  # So does a crash report of Wine.
  if [[ -f "$FEHLERAUSGABE" ]] &&
    grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|WARNING: ThreadSanitizer|Unhandled (page fault|exception|stack overflow)|err:seh' "$FEHLERAUSGABE"; then
    echo "FEHLER: sanitizer or crash report from the program:" >&2
    head -n 60 "$FEHLERAUSGABE" >&2
    rc=1
  fi
  # A key left held on a shared display would be held for the tests after.
  local taste
  for taste in "${GEHALTEN[@]}"; do xdotool keyup "$taste" || true; done
  _wiederholung_zurueck || true
  # The display's server is waited for: a server still dying when the next
  # test starts one would hold on to the display number it gave up.
  if declare -F anzeige_beenden >/dev/null; then anzeige_beenden; fi
  if [[ -n "${BEHALTEN:-}" ]]; then
    echo "Arbeitsordner: $ARBEIT" >&2
  else
    rm -rf "$ARBEIT"
  fi
  exit "$rc"
}
trap aufraeumen EXIT

fehler() {
  echo "FEHLER: $*" >&2
  if [[ -s "$AUSGABE" ]]; then
    echo "--- Ausgabe des Programms:" >&2
    tail -n 30 "$AUSGABE" >&2
  fi
  if [[ -s "$FEHLERAUSGABE" ]]; then
    echo "--- Fehlerausgabe des Programms:" >&2
    tail -n 30 "$FEHLERAUSGABE" >&2
  fi
  exit 1
}

# --- The display -----------------------------------------------------------------------

# One display starter for these tests and scripts/test.sh: it returns once the
# window manager runs (its key bindings grabbed).
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/anzeige.sh"
if [[ -z "${DISPLAY:-}" ]] || ! xdpyinfo >/dev/null 2>&1; then
  anzeige_starten "$ARBEIT/anzeige" || fehler "no display for the test"
else
  # A display given from outside must have its window manager up: closing
  # and focusing go through it.
  binnen 10 anzeige_hat_wm || fehler "no window manager runs on $DISPLAY (_NET_SUPPORTING_WM_CHECK unset)"
fi
# A sanitizer build runs several times slower (ASan and UBSan about 2x, TSan
# up to 10x, more on a loaded machine): every time bound below, and a test's
# own, is multiplied by PIXELTAFEL_ZEITFAKTOR, which the build sets for its
# tests (tests/CMakeLists.txt), 1 for a plain build.
ZEITFAKTOR="${PIXELTAFEL_ZEITFAKTOR:-1}"
# Mesa's software renderer gives OpenGL 3.2 core without a GPU.
export LIBGL_ALWAYS_SOFTWARE=1
# For sanitizer builds: the driver's own threads are not instrumented (their
# reports are suppressed). Leaks are checked as in any program built with
# -fsanitize=address: when the window closes, while the driver is loaded.
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/tsan.supp}"

# --- The program ----------------------------------------------------------------------------

# Waits up to 30 s (times ZEITFAKTOR) for a visible window titled $1 of the
# process PID; sets WID. $2 names the program in the failure message. A
# program's first start under Wine on a busy machine takes many seconds
# before its window shows; a program that never shows one still fails.
warte_auf_fenster() {
  WID=""
  binnen 30 _fenster_da "$1" "$2" || fehler "no window of $2 appeared"
}
_fenster_da() {
  WID=$(xdotool search --onlyvisible --pid "$PID" --name "^$1\$" 2>/dev/null | head -n 1 || true)
  [[ -n "$WID" ]] && return 0
  kill -0 "$PID" 2>/dev/null || fehler "$2 ended before it showed a window"
  return 1
}

_emulator=()
[[ -n "${PIXELTAFEL_EMULATOR:-}" ]] && read -ra _emulator <<<"$PIXELTAFEL_EMULATOR"

# Starts the program $1 (a path, without .exe) with the arguments after it,
# waits for its window (titled FENSTERTITEL, by default the board's own
# title), focuses it and waits for the first frame that shows the board's
# frame. Sets PID and WID.
starte_programm() {
  local pfad="$1"
  [[ -e "$pfad" || ! -e "$pfad.exe" ]] || pfad="$pfad.exe"
  : >"$AUSGABE"
  # Appending: the test may read the output while the program writes it, and
  # standard error collects over every start within the test.
  "${_emulator[@]}" "$pfad" "${@:2}" >>"$AUSGABE" 2>>"$FEHLERAUSGABE" &
  PID=$!
  warte_auf_fenster "${FENSTERTITEL:-Pixeltafel}" "$1"
  timeout 5 xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
  warte_auf_bild _hat_rahmen
}

# Starts the tests' own program (tests/gui/pruefling.cpp), which prints every
# event it hears, and waits until it has set up its board.
starte_pruefling() {
  starte_programm "$BUILD/tests/pruefling" "$@"
  warte_auf_zeile "Bereit"
}

# Starts the example examples/$1.cpp.
starte_beispiel() { starte_programm "$BUILD/examples/$1"; }

# Keeps the last screenshot as the example $1's picture for the docs:
# BUILD/beispiele/$1.png (docs/beispiele/ holds the committed copies). Without
# its time stamps, so the file changes only when the picture does.
bild_ablegen() {
  mkdir -p "$BUILD/beispiele"
  convert "$ARBEIT/bild.png" -strip "$BUILD/beispiele/$1.png"
}

_hat_rahmen() { [[ "$(pixel 0 0)" == "#" ]]; }

# The window's client area as "WIDTHxHEIGHT" (pixels).
inhaltsgroesse() {
  xwininfo -id "$WID" | awk '/^ *Width:/ { b = $2 } /^ *Height:/ { h = $2 } END { print b "x" h }'
}

# Waits up to 5 s (times ZEITFAKTOR) until the program has printed exactly the
# line $1 at least $2 times (default once); fails with the message $3, if
# given.
warte_auf_zeile() {
  local zeile="$1" anzahl="${2:-1}"
  binnen 5 _zeilen_mindestens "$zeile" "$anzahl" ||
    fehler "${3:-the program did not print the line '$zeile' $anzahl time(s)}"
}
_zeilen_mindestens() { (($(zaehle_zeilen "$1") >= $2)); }

# Waits up to $2 seconds (default 5, times ZEITFAKTOR) until the program has
# printed a line that matches the extended regular expression $1, and prints
# the first such line; fails with the message $3, if given.
warte_auf_muster() {
  local sekunden="${2:-5}"
  binnen "$sekunden" grep -Eq -- "$1" "$AUSGABE" ||
    fehler "${3:-no line matching '$1' within $sekunden s}"
  grep -Em 1 -- "$1" "$AUSGABE"
}

# How often the program printed exactly the line $1.
zaehle_zeilen() { grep -Fxc -- "$1" "$AUSGABE" || true; }

# --- Input (window coordinates: toolkit units, one per device pixel) ------------------------

klick() { xdotool mousemove --window "$WID" "$1" "$2" click "${3:-1}"; }
zeiger() { xdotool mousemove --window "$WID" "$1" "$2"; }

# The pointer's position in the window's coordinates, as "x y".
zeiger_jetzt() {
  local fx fy
  read -r fx fy < <(xwininfo -id "$WID" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF } END { print x, y }')
  xdotool getmouselocation | awk -v fx="$fx" -v fy="$fy" '{ sub(/x:/, "", $1); sub(/y:/, "", $2); print $1 - fx, $2 - fy }'
}

# A drag with the primary button: pressed at the first point (x y), moved
# through each point after it, released at the last. With --halten as the
# first argument the button stays down (release it with `xdotool mouseup 1`).
# The board starts a drag at the first move after the press, so a test that
# wants a grab offset of its own makes that first move one cell away.
#
# The X server merges pointer moves it has queued but not yet handed out,
# and two moves of a drag merged into one are one drag step lost. So each
# move waits until the server has taken it (xdotool --sync: until the
# pointer has left where it was, up to 15 s); a move to where the pointer
# already is would wait in vain, hence points in a row must differ. The
# press point is reached by a move of its own (from one cell beside it), so
# that the window hears where the press is even when the pointer rests
# there. Press, moves and release then reach the window in this order, each
# with its own position, however far its loop lags behind. A test waits for
# what the drag should have done (a line, a picture), not for the drag.
ziehen() {
  local halten=0
  [[ "${1:-}" == --halten ]] && { halten=1; shift; }
  (($# >= 4 && $# % 2 == 0)) || fehler "ziehen needs at least two points, as x y pairs (got: $*)"
  local schritte=() x="$1" y="$2"
  [[ "$(zeiger_jetzt)" == "$((x + 1)) $y" ]] || schritte+=(mousemove --sync --window "$WID" $((x + 1)) "$y")
  schritte+=(mousemove --sync --window "$WID" "$x" "$y" mousedown 1)
  shift 2
  while (($# > 0)); do
    [[ "$1 $2" != "$x $y" ]] || fehler "ziehen: the point ($x, $y) twice in a row"
    x="$1" y="$2"
    schritte+=(mousemove --sync --window "$WID" "$x" "$y")
    shift 2
  done
  ((halten)) || schritte+=(mouseup 1)
  xdotool "${schritte[@]}"
}

# --- Held keys, heard by a second client -------------------------------------------------------

# Holds the key $1 down (an xdotool key name) until taste_loslassen, or the
# end of the test.
taste_halten() {
  xdotool keydown "$1"
  GEHALTEN+=("$1")
}
taste_loslassen() {
  xdotool keyup "$1"
  local rest=() taste
  for taste in "${GEHALTEN[@]}"; do [[ "$taste" == "$1" ]] || rest+=("$taste"); done
  GEHALTEN=("${rest[@]}")
}

# Sets the display's auto-repeat for the rest of the test: a held key repeats
# after $1 ms, $2 times a second. The display's own setting comes back when
# the test ends (a display of scripts/test.sh serves the tests after it).
tastenwiederholung() {
  [[ -n "$_WIEDERHOLUNG_VORHER" ]] ||
    _WIEDERHOLUNG_VORHER=$(xset q | awk '/auto repeat:/ { an = $3 } /auto repeat delay:/ { print an, $4, $7 }')
  xset r on
  xset r rate "$1" "$2"
}
_wiederholung_zurueck() {
  [[ -n "$_WIEDERHOLUNG_VORHER" ]] || return 0
  local an verzug rate
  read -r an verzug rate <<<"$_WIEDERHOLUNG_VORHER"
  xset r rate "$verzug" "$rate" && xset r "$an"
}

# Starts a second client listening to the window's keys: it hears every
# press the server sends to the window, auto-repeats included (not asking for
# detectable auto-repeat, it gets each repeat as a release and a press), so a
# test can hold a key until the server has evidently repeated it, whatever
# the repeat delay or the machine's load. It also hears the marks set on the
# window (marke), in the server's order among the keys. Returns once the
# client listens.
mithoeren() {
  stdbuf -oL xev -id "$WID" -event keyboard -event property >"$ARBEIT/xev.txt" 2>&1 &
  BEGLEITER+=($!)
  binnen 5 _marke_gehoert ||
    fehler "the second client (xev) did not start listening to the window: $(head -c 300 "$ARBEIT/xev.txt")"
}
_marke_gehoert() { marke && grep -q PIXELTAFEL_MARKE "$ARBEIT/xev.txt"; }

# Sets a mark in the second client's stream: a change of a property of the
# window. An xdotool command returns once the server has carried out its
# requests (pointer moves and clicks included), so the key presses heard
# after the mark reached the window after everything the test did before it.
marke() { xprop -id "$WID" -f PIXELTAFEL_MARKE 32c -set PIXELTAFEL_MARKE "$RANDOM"; }

# How many presses of the key $1 (its keysym name, as "Left") the second
# client has heard since the last mark.
gehoert() {
  awk -v taste="$1" '
    /PIXELTAFEL_MARKE/ { n = 0 }
    /^KeyPress event/ { druck = 1; next }
    /^KeyRelease event/ { druck = 0; next }
    druck && index($0, ", " taste ")") { n++; druck = 0 }
    END { print n + 0 }' "$ARBEIT/xev.txt"
}

# Waits up to 5 s (times ZEITFAKTOR) until the second client has heard $2
# presses of the key $1 since the last mark; fails with the message $3.
warte_auf_gehoert() {
  binnen 5 _gehoert_mindestens "$1" "$2" ||
    fehler "$3 (a second client heard $(gehoert "$1") presses of $1 since the last mark, $2 expected)"
}
_gehoert_mindestens() { (($(gehoert "$1") >= $2)); }

# --- Screenshots ----------------------------------------------------------------------------

# Takes a screenshot of the window's content into $ARBEIT/$1.png and turns it
# into $ARBEIT/bild.txt: one line per pixel row, '#' for black (0), '.' for
# white (255), '?' for any other grey (the toolbar).
bildschirmfoto() {
  local name="${1:-bild}"
  import -window "$WID" "$ARBEIT/$name.png"
  convert "$ARBEIT/$name.png" -colorspace gray -depth 8 -compress none pgm:- | awk '
    { sub(/#.*/, "") }
    { for (i = 1; i <= NF; i++) {
        if (n < 4) { kopf[n++] = $i; continue }   # P2, width, height, maxval
        zeile = zeile ($i == 0 ? "#" : ($i == 255 ? "." : "?"))
        if (length(zeile) == kopf[1]) { print zeile; zeile = "" }
    } }' >"$ARBEIT/bild.txt"
}

# The character of pixel (x, y) in the last screenshot.
pixel() {
  local zeile
  zeile=$(sed -n "$(($2 + 1))p" "$ARBEIT/bild.txt")
  printf '%s' "${zeile:$1:1}"
}

# The region of the last screenshot with top-left (x, y), w x h, as lines.
ausschnitt() {
  awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" 'NR > y && NR <= y + h { print substr($0, x + 1, w) }' \
    "$ARBEIT/bild.txt"
}

# Checks the region at (x, y) against the rows given as further arguments
# ('#' black, '.' white). Prints expected and seen side by side on a mismatch
# and returns 1.
gleicher_ausschnitt() {
  local x="$1" y="$2"
  shift 2
  local erwartet=("$@")
  local w=${#erwartet[0]} h=${#erwartet[@]}
  local gesehen
  mapfile -t gesehen < <(ausschnitt "$x" "$y" "$w" "$h")
  local i gleich=1
  for ((i = 0; i < h; i++)); do
    [[ "${gesehen[$i]:-}" == "${erwartet[$i]}" ]] || gleich=0
  done
  ((gleich)) && return 0
  if [[ -z "${LEISE:-}" ]]; then
    echo "region at ($x, $y): expected | seen" >&2
    for ((i = 0; i < h; i++)); do
      local marke=" "
      [[ "${gesehen[$i]:-}" == "${erwartet[$i]}" ]] || marke="<"
      echo "  ${erwartet[$i]} | ${gesehen[$i]:-} $marke" >&2
    done
  fi
  return 1
}

# A row of n copies of the character c.
reihe() { printf "%${2}s" "" | tr ' ' "$1"; }

# Repeats screenshots for up to 15 s (times ZEITFAKTOR) until the check $1 (a
# function reading the last screenshot) passes; then runs it once more out
# loud when it never did. One screenshot takes a good part of a second on a
# busy machine, under Wine more.
warte_auf_bild() {
  binnen 15 _bild_zeigt "$@" && return 0
  "$@" || fehler "the window never showed what '$*' checks (screenshot: $ARBEIT/bild.png)"
}
_bild_zeigt() {
  bildschirmfoto
  LEISE=1 "$@"
}

# --- Ending ------------------------------------------------------------------------------------

# Asks the window to close and waits for the process. Sets ENDE_RC to its exit
# code and ENDE_MS to the milliseconds from the request to its end. Kills it
# after 5 s (times ZEITFAKTOR). By default the request is the window manager's close request
# (wmctrl: _NET_CLOSE_WINDOW, which openbox passes on as WM_DELETE_WINDOW),
# which depends on no key binding; with $1 = alt+F4 it is the window manager's
# key binding, once its grab has been checked (alt_f4_gebunden). (Not in a
# subshell: only this shell can wait for the process.)
schliessen_und_messen() {
  local weg="${1:-wmctrl}" start ende rc
  (sleep $((5 * ZEITFAKTOR)) && kill -9 "$PID" 2>/dev/null) &
  local waechter=$!
  start=$(date +%s%N)
  if [[ "$weg" == alt+F4 ]]; then
    timeout 5 xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+F4
  else
    wmctrl -i -c "$WID"
  fi
  rc=0
  wait "$PID" || rc=$?
  ende=$(date +%s%N)
  kill "$waechter" 2>/dev/null || true
  wait "$waechter" 2>/dev/null || true
  PID=""
  ENDE_RC=$rc
  ENDE_MS=$(((ende - start) / 1000000))
}

# Checks that the window manager's Alt+F4 binding is in force: a probe window
# (xev) gets Alt+F4 and must be closed by the window manager (xev ends on its
# WM_DELETE_WINDOW) instead of hearing F4. Tries for up to 5 s; fails the test
# when the binding never takes.
alt_f4_gebunden() {
  local versuch probe fenster protokoll="$ARBEIT/xev.txt"
  for versuch in $(seq 5); do
    xev -name pixeltafel-probe -event keyboard >"$protokoll" 2>&1 &
    probe=$!
    fenster=""
    if binnen 5 _probefenster_da; then
      timeout 5 xdotool windowactivate --sync "$fenster" >/dev/null 2>&1 || true
      xdotool key --clearmodifiers alt+F4
      binnen 1 _beendet "$probe" || true
    fi
    if ! kill -0 "$probe" 2>/dev/null && grep -q WM_DELETE_WINDOW "$protokoll" && ! grep -q 'keysym 0x[0-9a-f]*, F4)' "$protokoll"; then
      wait "$probe" 2>/dev/null || true
      return 0
    fi
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
  done
  fehler "the window manager's Alt+F4 binding is not in force (the probe window heard: $(grep -o 'keysym [^)]*)' "$protokoll" | tr '\n' ' '))"
}
_probefenster_da() {
  fenster=$(xdotool search --onlyvisible --name '^pixeltafel-probe$' 2>/dev/null | head -n 1 || true)
  [[ -n "$fenster" ]]
}
_beendet() { ! kill -0 "$1" 2>/dev/null; }
