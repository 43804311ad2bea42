# The virtual X display of the real-window tests: Xvfb on a free display
# number with the openbox window manager, ready only once the window manager
# runs. Sourced by scripts/test.sh (one display for the whole test run) and by
# tests/gui/lib.sh (a display of its own when a test script finds none):
#
#   source scripts/anzeige.sh
#   anzeige_starten WORKDIR || exit 1   # exports DISPLAY, sets ANZEIGE_PIDS
#   ...
#   anzeige_beenden                     # ends what anzeige_starten started
#
#   anzeige_bereitstellen || exit 1     # the display in $DISPLAY if it answers,
#   ...                                 # else one started in a folder of its own
#   anzeige_aufraeumen                  # ends that one and removes its folder
#
# Before a window manager has taken over, a key chord it binds (Alt+F4)
# reaches the focused window as plain keys, and a close request by the
# window manager goes nowhere; so the display counts as started only when
# openbox has claimed the root window (_NET_SUPPORTING_WM_CHECK) and has run
# its start-up command, which it does after it has grabbed its key bindings.
# Each wait is bounded; a display that does not come up is reported with the
# logs and gives a non-zero status. Needs xvfb, openbox and x11-utils.

ANZEIGE_PIDS=()

# Whether the window manager of $DISPLAY has claimed the root
# window.
anzeige_hat_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Runs the command after $1 every 50 ms until it succeeds, for up to $1
# seconds (times ZEITFAKTOR, where a test sets it) by the clock, however long
# the command takes: the one bounded poll of the display's start and of the
# real-window tests (tests/gui/lib.sh), whose waits for an event all use it.
# Fails (status 1, nothing printed) when the command never succeeded; a
# command may also end a test itself (fehler) when waiting on is pointless.
binnen() {
  local sekunden="$1"
  shift
  local ende=$((${EPOCHREALTIME//[.,]/} + sekunden * ${ZEITFAKTOR:-1} * 1000000))
  until "$@"; do
    ((${EPOCHREALTIME//[.,]/} < ende)) || return 1
    sleep 0.05
  done
}

_anzeige_fehler() {
  local ordner="$1" log
  shift
  echo "anzeige.sh: $*" >&2
  for log in "$ordner/xvfb.log" "$ordner/openbox.log"; do
    [[ -s "$log" ]] && { echo "--- $log:" >&2; tail -n 20 "$log" >&2; }
  done
  anzeige_beenden
  return 1
}

anzeige_starten() {
  local ordner="${1:?usage: anzeige_starten WORKDIR}" versuch
  # A display number freed a moment ago may still be held by its dying
  # server (its sockets outlive its lock file): a start that finds the new
  # display unusable stops what it started and tries again on another one.
  for versuch in 1 2 3; do
    _anzeige_versuch "$ordner" && return 0
    ((versuch < 3)) && echo "anzeige.sh: trying again on another display" >&2
  done
  return 1
}

_anzeige_versuch() {
  local ordner="$1"
  mkdir -p "$ordner"
  local nummer="$ordner/anzeige" bereit="$ordner/wm-bereit"
  rm -f "$nummer" "$bereit"
  # -displayfd: Xvfb picks a free display number and writes it to fd 3 once
  # it accepts connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$nummer" >"$ordner/xvfb.log" 2>&1 &
  ANZEIGE_PIDS+=($!)
  binnen 10 test -s "$nummer" || { _anzeige_fehler "$ordner" "Xvfb did not start within 10 s"; return 1; }
  DISPLAY=":$(tr -d '[:space:]' <"$nummer")"
  export DISPLAY
  binnen 10 xdpyinfo >/dev/null 2>&1 ||
    { _anzeige_fehler "$ordner" "display $DISPLAY does not answer"; return 1; }

  # A minimal configuration: Alt+F4 closes, a click focuses, new windows get
  # the focus.
  cat >"$ordner/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
XML
  openbox --sm-disable --config-file "$ordner/openbox.xml" --startup "touch $bereit" \
    >"$ordner/openbox.log" 2>&1 &
  local wm=$!
  ANZEIGE_PIDS+=($wm)
  if ! binnen 10 _anzeige_wm_entschieden "$wm" "$bereit"; then
    _anzeige_fehler "$ordner" "openbox did not take over $DISPLAY within 10 s"
  elif ! kill -0 "$wm" 2>/dev/null; then
    _anzeige_fehler "$ordner" "openbox ended at its start on $DISPLAY"
  fi
}

# Whether openbox ($1) has either taken over and run its start-up command
# (made the file $2), or ended: nothing more to wait for.
_anzeige_wm_entschieden() { { anzeige_hat_wm && [[ -e "$2" ]]; } || ! kill -0 "$1" 2>/dev/null; }

anzeige_beenden() {
  local p
  for p in "${ANZEIGE_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${ANZEIGE_PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
  ANZEIGE_PIDS=()
}

anzeige_bereitstellen() {
  xdpyinfo >/dev/null 2>&1 && return 0
  _anzeige_ordner=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-anzeige.XXXXXX")
  anzeige_starten "$_anzeige_ordner"
}

# Every step an if: the caller's exit trap keeps its status.
anzeige_aufraeumen() {
  anzeige_beenden
  if [[ -n "${_anzeige_ordner:-}" ]]; then rm -rf "$_anzeige_ordner"; fi
  _anzeige_ordner=""
}
