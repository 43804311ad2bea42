# Installing a package for a test, and removing it again, shared by the
# package tests that install one; sourced once `fehler` and the work folder
# `arbeit` are set:
#   kann_nicht TEXT        the test cannot run here: skipped (exit 77), but
#                          failed under CI, which must run it
#   kann_installieren      kann_nicht unless this is root and has apt
#   status PACKAGE         dpkg's status of PACKAGE ("" when unknown)
#   nicht_installiert P    fails unless the package P is absent
#   installieren DEB P     apt installs the package file DEB (the package P)
#                          with whatever it depends on; from then on P and
#                          what apt brought besides are removed again when the
#                          script ends, whichever way it ends
#   entfernen              removes them now, and fails with apt's output if
#                          apt does
kann_nicht() {
  [[ -z "${CI:-}" ]] || fehler "$* (CI must run this test)"
  echo "skipped: $*"
  exit 77
}
kann_installieren() {
  [[ $(id -u) -eq 0 ]] || kann_nicht "installing a package needs root"
  command -v apt-get >/dev/null || kann_nicht "no apt-get on this system"
}
status() { dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true; }
nicht_installiert() {
  [[ "$(status "$1")" == "" || "$(status "$1")" == not-installed ]] ||
    fehler "$1 is installed already ($(status "$1")); remove it (apt-get purge $1) and run again"
}

# A waiting dpkg lock (another apt at work) is no failure.
_apt=(apt-get -y -q -o DPkg::Lock::Timeout=300)
_installiert=()
_pakete() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort; }
_entfernen() {
  ((${#_installiert[@]} == 0)) && return 0
  DEBIAN_FRONTEND=noninteractive "${_apt[@]}" purge "${_installiert[@]}" >"$arbeit/entfernen.log" 2>&1 || return 1
  _installiert=()
}
entfernen() {
  _entfernen || { cat "$arbeit/entfernen.log" >&2; fehler "apt-get purge failed"; }
}
_aufraeumen() {
  local rc=$?
  if ! _entfernen; then
    cat "$arbeit/entfernen.log" >&2
    rc=1
  fi
  rm -rf "$arbeit"
  exit "$rc"
}
trap _aufraeumen EXIT

installieren() {
  local deb=$1 paket=$2 vorher
  kann_installieren
  nicht_installiert "$paket"
  vorher=$(_pakete)
  _installiert=("$paket")
  DEBIAN_FRONTEND=noninteractive "${_apt[@]}" install --no-install-recommends "$deb" >"$arbeit/installieren.log" 2>&1 ||
    { cat "$arbeit/installieren.log" >&2; fehler "apt-get install failed"; }
  [[ "$(status "$paket")" == installed ]] || fehler "$paket is '$(status "$paket")' after apt-get install"
  # What apt brought in besides goes again with the package.
  local zusaetzlich
  mapfile -t zusaetzlich < <(_pakete | comm -13 <(echo "$vorher") - | grep -vx "$paket" || true)
  if ((${#zusaetzlich[@]} > 0)); then
    echo "apt installed with it: ${zusaetzlich[*]}"
    _installiert+=("${zusaetzlich[@]}")
  fi
}
