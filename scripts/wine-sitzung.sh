# Sourced: starts one Wine session for the Windows build's programs, in a
# prefix of its own under build/ (end it with wineserver -k).
# The server is persistent and its output goes nowhere, so no program started
# later hands a caller's pipe to Wine's services. Crash dialogs are off; a
# crash still prints its report ("Unhandled exception: ...") on stderr.
export WINEPREFIX="${WINEPREFIX:-$PWD/build/wine}"
export WINEDEBUG=-all
# No Mono or Gecko installers on the first boot.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# A server already running for this prefix (an earlier session) serves as well.
wineserver -p </dev/null >/dev/null 2>&1 || true
wineboot -i </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
