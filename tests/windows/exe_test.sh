#!/usr/bin/env bash
# The Windows game as it ships: a GUI-subsystem program (no console window on
# a double-click) that imports only DLLs every Windows has, with the runner
# icon under the name GLFW gives its windows and a manifest that runs it as
# the invoking user, in the UTF-8 code page, without declaring DPI awareness.
#   bash exe_test.sh PATH/fasshupf.exe OBJDUMP
set -euo pipefail
exe=$1
objdump=$2
fehler() { echo "FEHLER: $*" >&2; exit 1; }

kopf=$("$objdump" -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$kopf" || fehler "not a GUI-subsystem program"

dlls=$(bash "$(dirname "$0")/system_dlls.sh" "$exe" "$objdump")

# Resource names are UTF-16 in the resource directory.
grep -qaP 'G\x00L\x00F\x00W\x00_\x00I\x00C\x00O\x00N\x00' "$exe" || fehler "no icon named GLFW_ICON"
grep -qa 'level="asInvoker"' "$exe" || fehler "manifest without asInvoker"
grep -qa '>UTF-8</activeCodePage>' "$exe" || fehler "manifest without the UTF-8 code page"
grep -qa 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "$exe" || fehler "manifest without Windows 10"
! grep -qaiE '<dpiAware|<dpiAwareness' "$exe" || fehler "the manifest declares DPI awareness"
echo "ok: $dlls"
