#!/usr/bin/env bash
# Fetches Debian bookworm source packages and unpacks them, through an apt
# configuration of our own, so that the machine's apt setup (/etc/apt,
# /var/lib/apt) is neither needed nor touched:
#
#   scripts/debian-quellen.sh <folder> <package>...
#
# The packages end up unpacked in <folder>/src/<package>-<upstream version>/;
# the apt configuration and state live in <folder>/apt, logs in <folder>/log.
# Needs dpkg-dev and debian-archive-keyring. Used by windows-deps.sh (the
# libraries of the Windows build) and browser.sh (Dear ImGui for the pages).
set -euo pipefail

SUITE=bookworm

die() { echo "debian-quellen: error: $*" >&2; exit 1; }

[[ $# -ge 2 && -n "$1" ]] || die "usage: $0 <folder> <package>..."
mkdir -p "$1"
work=$(cd "$1" && pwd)
shift

rm -rf "$work/apt" "$work/src"
mkdir -p "$work"/apt/{etc/apt.conf.d,etc/preferences.d,etc/sources.list.d,etc/trusted.gpg.d} \
         "$work"/apt/{state/lists/partial,cache/archives/partial} "$work/src" "$work/log"
touch "$work/apt/state/status"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
     "http://deb.debian.org/debian $SUITE main" > "$work/apt/etc/sources.list"
# APT_CONFIG is read before the configuration parts, so pointing those at our
# own empty folder also keeps the machine's apt.conf.d hooks out of this.
cat > "$work/apt/apt.conf" <<EOF
Dir::Etc "$work/apt/etc/";
Dir::Etc::main "/dev/null";
Dir::Etc::parts "apt.conf.d";
Dir::Etc::sourcelist "sources.list";
Dir::Etc::sourceparts "sources.list.d";
Dir::State "$work/apt/state/";
Dir::State::status "$work/apt/state/status";
Dir::Cache "$work/apt/cache/";
EOF
# Root would hand downloads to the _apt user, who cannot write in a build tree.
[[ $(id -u) -eq 0 ]] && echo 'APT::Sandbox::User "root";' >> "$work/apt/apt.conf"
export APT_CONFIG="$work/apt/apt.conf"

# Runs a step quietly into a log; on failure shows the end of that log.
run() {
  local name=$1; shift
  if ! "$@" > "$work/log/$name.log" 2>&1; then
    tail -n 30 "$work/log/$name.log" >&2
    die "$name failed (full log: $work/log/$name.log)"
  fi
}

echo "debian-quellen: fetching source packages $* from Debian $SUITE"
run apt-update apt-get update
(cd "$work/src" && run apt-source apt-get source --download-only "$@")
for dsc in "$work"/src/*.dsc; do
  (cd "$work/src" && run "unpack-$(basename "$dsc" .dsc)" dpkg-source -x "$dsc")
done
