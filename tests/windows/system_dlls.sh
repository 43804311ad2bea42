#!/usr/bin/env bash
# A Windows program that runs wherever it is copied, as it is: it imports only
# DLLs that every Windows has (the C++, GCC and thread runtimes linked in
# statically). Prints their names.
#   bash system_dlls.sh PROGRAM.exe OBJDUMP
set -euo pipefail
system='^(ADVAPI32|COMCTL32|GDI32|IMM32|KERNEL32|msvcrt|ole32|OLEAUT32|OPENGL32|SHELL32|USER32|WINMM)\.dll$'
mapfile -t dlls < <("$2" -p "$1" | awk '/DLL Name:/ { print $3 }')
((${#dlls[@]} > 0)) || { echo "FEHLER: no imported DLLs found in $1" >&2; exit 1; }
for dll in "${dlls[@]}"; do
  [[ "$dll" =~ $system ]] || { echo "FEHLER: $(basename "$1") imports $dll, which is not part of Windows" >&2; exit 1; }
done
echo "${dlls[*]}"
