#!/usr/bin/env bash
# A run function that throws: one line on standard error says so at once, the
# window stays with what was drawn and still answers taps, and when the user
# closes it the process ends with exit code 1.
source "$(dirname "$0")/lib.sh" "$1"

# Asks the window to close the way a window manager's close button does: the
# WM_DELETE_WINDOW message of the ICCCM, sent to the window itself (Xlib
# through ctypes; this xdotool cannot send it).
wm_delete() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

d = x.XOpenDisplay(None)
if not d:
    sys.exit("no X display")
ev = Event()
ev.xclient.type = 33  # ClientMessage
ev.xclient.window = int(sys.argv[1])
ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.xclient.format = 32
ev.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
ev.xclient.data[1] = 0  # CurrentTime
if not x.XSendEvent(d, ev.xclient.window, 0, 0, ctypes.byref(ev)):
    sys.exit("XSendEvent failed")
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

# Waits up to 5 s until the program has written the line $1 on standard error.
warte_auf_fehlerzeile() {
  local i
  for i in $(seq 100); do
    grep -Fxq -- "$1" "$FEHLERAUSGABE" 2>/dev/null && return 0
    kill -0 "$PID" 2>/dev/null || fehler "the program ended before it wrote '$1' on standard error"
    sleep 0.05
  done
  fehler "the program did not write '$1' on standard error"
}

# The box "kasten" (40, 40, 60 x 40) as drawn: its top-left corner.
_kasten_da() { gleicher_ausschnitt 38 38 "....." "....." "..###" "..#.." "..#.."; }

starte_pruefling wirft
warte_auf_fehlerzeile "Pixeltafel: the run function threw (absichtlich)"
(($(grep -c 'Pixeltafel: the run function threw' "$FEHLERAUSGABE") == 1)) || fehler "the throw was reported more than once"

# The window is still there, shows the board as drawn and delivers taps.
xdotool search --onlyvisible --pid "$PID" --name '^Pixeltafel$' >/dev/null || fehler "the window went with the throw"
warte_auf_bild _kasten_da
klick 60 60
warte_auf_zeile "Angeklickt: kasten 40 40"
kill -0 "$PID" 2>/dev/null || fehler "the program ended before its window was closed"

# Closed by the user: exit code 1.
(sleep 5 && kill -9 "$PID" 2>/dev/null) &
waechter=$!
wm_delete "$WID"
rc=0
wait "$PID" || rc=$?
kill "$waechter" 2>/dev/null || true
wait "$waechter" 2>/dev/null || true
PID=""
[[ "$rc" == 1 ]] || fehler "exit code $rc after closing, expected 1"
echo "ok: reported, window kept, exit code 1 after closing"
