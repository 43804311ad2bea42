#!/usr/bin/env bash
# The guide's code stays true to the examples: every C++ block in
# docs/guide.md names its file in its first line ("// examples/NAME.cpp"),
# and each run of lines between "// ..." elisions appears in that file
# exactly as written, line for line.
#   bash doku_test.sh SOURCE-DIR
set -euo pipefail
quelle=$(cd "${1:?usage: bash doku_test.sh SOURCE-DIR}" && pwd)
leitfaden="$quelle/docs/guide.md"
fehler=0
bloecke=0

# Checks one run of lines ($2) against the file $1.
pruefe_stueck() {
  local datei="$1" stueck="$2" inhalt
  [[ -z "$stueck" ]] && return 0
  inhalt=$(<"$datei")
  if [[ "$inhalt" != *"$stueck"* ]]; then
    echo "FEHLER: docs/guide.md has lines that ${datei#"$quelle"/} does not have:" >&2
    printf '%s\n' "$stueck" | sed 's/^/  | /' >&2
    fehler=1
  fi
}

im_block=0
datei=""
stueck=""
while IFS= read -r zeile; do
  if ((!im_block)); then
    [[ "$zeile" == '```cpp' ]] && im_block=1 && datei="" && stueck=""
    continue
  fi
  if [[ "$zeile" == '```' ]]; then
    pruefe_stueck "$datei" "$stueck"
    im_block=0
    continue
  fi
  if [[ -z "$datei" ]]; then
    [[ "$zeile" =~ ^//\ (examples/[^ ]+)$ ]] || {
      echo "FEHLER: a C++ block in docs/guide.md does not begin with // examples/FILE: $zeile" >&2
      fehler=1
      datei=/dev/null
      continue
    }
    datei="$quelle/${BASH_REMATCH[1]}"
    [[ -f "$datei" ]] || { echo "FEHLER: docs/guide.md names a missing file: ${BASH_REMATCH[1]}" >&2; fehler=1; datei=/dev/null; }
    bloecke=$((bloecke + 1))
    continue
  fi
  if [[ "$zeile" =~ ^\ *//\ \.\.\.$ ]]; then
    pruefe_stueck "$datei" "$stueck"
    stueck=""
  elif [[ -z "$stueck" ]]; then
    stueck="$zeile"
  else
    stueck+=$'\n'"$zeile"
  fi
done <"$leitfaden"

((bloecke > 0)) || { echo "FEHLER: no C++ block found in docs/guide.md" >&2; exit 1; }
((fehler == 0)) || exit 1
echo "ok: $bloecke blocks of docs/guide.md match their files"
