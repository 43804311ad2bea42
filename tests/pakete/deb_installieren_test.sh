#!/usr/bin/env bash
# The game's Debian package on this machine: apt installs it (with whatever
# it depends on), the installed program passes the game's real-window test
# (tests/gui/spiel_test.sh), and removing the package again leaves the file
# system's list of files under /usr, /etc, /opt and /var as it was before
# (logs, caches and apt's package lists aside) and no trace in dpkg's records.
#   bash deb_installieren_test.sh BUILD-DIR SOURCE-DIR
# Needs the package from the test paket_deb (BUILD-DIR/pakete). Installing
# needs root: anyone else gets exit 77 (skipped), except under CI, where the
# test must run and fails instead.
set -euo pipefail
build=$(cd "$1" && pwd)
quelle=$(cd "$2" && pwd)
fehler() { echo "FEHLER: $*" >&2; exit 1; }
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-installieren.XXXXXX")
source "$(dirname "$0")/installieren.sh"

deb=$(echo "$build"/pakete/fasshupf_*.deb)
[[ -f "$deb" ]] || fehler "no package in $build/pakete (the test paket_deb makes it)"
kann_installieren
nicht_installiert fasshupf

bestand() {
  find /usr /etc /opt /var -xdev \( -path /var/log -o -path /var/cache -o -path /var/tmp \
    -o -path /var/lib/apt/lists -o -path /var/backups \) -prune -o -print 2>/dev/null | LC_ALL=C sort
}
bestand >"$arbeit/vorher.txt"

echo "installing $(basename "$deb")"
installieren "$deb" fasshupf

programm=$(dpkg -L fasshupf | grep -E '/(games|bin)/fasshupf$' || true)
[[ -n "$programm" && -x "$programm" ]] || fehler "the installed package has no program fasshupf"
echo "running $programm"
bash "$quelle/tests/gui/spiel_test.sh" "$build" "$programm" || fehler "the installed game failed its real-window test"

echo "removing fasshupf"
entfernen
[[ "$(status fasshupf)" == "" || "$(status fasshupf)" == not-installed ]] ||
  fehler "after removal dpkg still records fasshupf as '$(status fasshupf)'"
bestand >"$arbeit/nachher.txt"
if ! diff "$arbeit/vorher.txt" "$arbeit/nachher.txt" >"$arbeit/unterschied.txt"; then
  echo "--- files before installing (<) and after removing (>):" >&2
  head -n 40 "$arbeit/unterschied.txt" >&2
  fehler "removing the package did not restore the file system's list of files"
fi
echo "ok: installed, played, removed; $(wc -l <"$arbeit/vorher.txt") paths as before"
