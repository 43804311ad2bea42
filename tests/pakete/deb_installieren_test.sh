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
kann_nicht() {
  [[ -z "${CI:-}" ]] || fehler "$* (CI must run this test)"
  echo "skipped: $*"
  exit 77
}

deb=$(echo "$build"/pakete/fasshupf_*.deb)
[[ -f "$deb" ]] || fehler "no package in $build/pakete (the test paket_deb makes it)"
[[ $(id -u) -eq 0 ]] || kann_nicht "installing a package needs root"
command -v apt-get >/dev/null || kann_nicht "no apt-get on this system"
status() { dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true; }
[[ "$(status fasshupf)" == "" || "$(status fasshupf)" == not-installed ]] ||
  fehler "fasshupf is installed already ($(status fasshupf)); remove it (apt-get purge fasshupf) and run again"

arbeit=$(mktemp -d "${TMPDIR:-/tmp}/pixeltafel-installieren.XXXXXX")
zusaetzlich=()
installiert=""
# A waiting dpkg lock (another apt at work) is no failure.
apt=(apt-get -y -q -o DPkg::Lock::Timeout=300)
entfernen() {
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove fasshupf "${zusaetzlich[@]}" >"$arbeit/entfernen.log" 2>&1
}
aufraeumen() {
  local rc=$?
  if [[ -n "$installiert" ]] && ! entfernen; then
    cat "$arbeit/entfernen.log" >&2
    rc=1
  fi
  rm -rf "$arbeit"
  exit "$rc"
}
trap aufraeumen EXIT

bestand() {
  find /usr /etc /opt /var -xdev \( -path /var/log -o -path /var/cache -o -path /var/tmp \
    -o -path /var/lib/apt/lists -o -path /var/backups \) -prune -o -print 2>/dev/null | LC_ALL=C sort
}
pakete() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort; }
bestand >"$arbeit/vorher.txt"
pakete >"$arbeit/pakete-vorher.txt"

echo "installing $(basename "$deb")"
installiert=1
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install --no-install-recommends "$deb" >"$arbeit/installieren.log" 2>&1 ||
  { cat "$arbeit/installieren.log" >&2; fehler "apt-get install failed"; }
[[ "$(status fasshupf)" == installed ]] || fehler "fasshupf is '$(status fasshupf)' after apt-get install"
# What apt brought in besides goes again with the package.
mapfile -t zusaetzlich < <(pakete | comm -13 "$arbeit/pakete-vorher.txt" - | grep -vx fasshupf || true)
((${#zusaetzlich[@]} == 0)) || echo "apt installed with it: ${zusaetzlich[*]}"

programm=$(dpkg -L fasshupf | grep -E '/(games|bin)/fasshupf$' || true)
[[ -n "$programm" && -x "$programm" ]] || fehler "the installed package has no program fasshupf"
echo "running $programm"
bash "$quelle/tests/gui/spiel_test.sh" "$build" "$programm" || fehler "the installed game failed its real-window test"

echo "removing fasshupf"
installiert=""
entfernen || { cat "$arbeit/entfernen.log" >&2; fehler "apt-get remove failed"; }
[[ "$(status fasshupf)" == "" || "$(status fasshupf)" == not-installed ]] ||
  fehler "after removal dpkg still records fasshupf as '$(status fasshupf)'"
bestand >"$arbeit/nachher.txt"
if ! diff "$arbeit/vorher.txt" "$arbeit/nachher.txt" >"$arbeit/unterschied.txt"; then
  echo "--- files before installing (<) and after removing (>):" >&2
  head -n 40 "$arbeit/unterschied.txt" >&2
  fehler "removing the package did not restore the file system's list of files"
fi
echo "ok: installed, played, removed; $(wc -l <"$arbeit/vorher.txt") paths as before"
