#!/usr/bin/env bash
# The documents stay true to the tree.
#
# 1. The guide's code stays true to the examples: every C++ block in
#    docs/guide.md names its file in its first line ("// examples/NAME.cpp"),
#    and each run of lines between "// ..." elisions appears in that file
#    exactly as written, line for line.
# 2. Every file, folder and code name written in backticks in README.md,
#    docs/ and the READMEs under pixeltafel/ exists (outside code blocks):
#    - a path is a span with a slash whose first part is a folder of the tree
#      (`tk/Kopflos.cpp`, `examples/vorlage/`), or a span without spaces
#      ending in a source file's ending (.h .cpp .sh .py .js .cmake .md). It
#      must be the end of a path in the tree (from the root, the library's
#      folder or wherever), with or without its file ending, or lie so from
#      the document's folder; a bare file name may also be one the tree's
#      own files name (a dependency's header, a file the build makes, with
#      ${...} for a part the build fills in). A
#      part in capitals (NAME, VERSION) stands for one that varies: not
#      checked;
#    - a code name is an identifier, qualified (`Kopflos::Schirm`) or called
#      (`Pixeltafel::Ende()`); each of its parts must be a word of the tree's
#      files other than the documents. A single word all in lower or all in
#      upper case is a command, a host or another tool's setting: not
#      checked.
#    Everything else (commands with spaces, options, key names in quotes) is
#    not checked. A failure names the document, the line and the name.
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
echo "ok: $bloecke blocks of docs/guide.md match their files"

python3 - "$quelle" <<'PRUEFUNG' || fehler=1
import os, re, subprocess, sys

os.chdir(sys.argv[1])
# The tree: git's files, or (an unpacked source without git) every file
# outside build folders and hidden ones.
try:
    dateien = subprocess.run(["git", "ls-files", "-z"], capture_output=True, check=True).stdout.decode().split("\0")
    dateien = [d for d in dateien if d and os.path.isfile(d)]
except (OSError, subprocess.CalledProcessError):
    dateien = []
if not dateien:
    for wurzel, unter, namen in os.walk("."):
        unter[:] = [u for u in unter if not u.startswith(".") and u != "build"]
        dateien += [os.path.normpath(os.path.join(wurzel, n)) for n in namen]
baum = set(dateien)
ordner = set()
for d in dateien:
    while d:
        d = os.path.dirname(d)
        ordner.add(d)
ordnernamen = {os.path.basename(o) for o in ordner if o}
ohne_endung = [d.rsplit(".", 1)[0] if "." in os.path.basename(d) else d for d in dateien]

# Every word of the tree's files but the documents, and their text.
woerter, texte = set(), []
for d in dateien:
    if d.endswith(".md"):
        continue
    try:
        with open(d, encoding="utf-8", errors="ignore") as f:
            texte.append(f.read())
    except OSError:
        continue
    woerter.update(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", texte[-1]))
texte = "\n".join(texte)
# File names the build composes (pixeltafelAnzeige-${anzeige}.cmake): any part
# in ${...} stands for one that varies.
zusammengesetzt = [re.compile("^" + ".+".join(map(re.escape, re.split(r"\$\{[^}]*\}", m))) + "$")
                   for m in set(re.findall(r"[\w.-]*\$\{[^}]+\}[\w.-]*\.\w+", texte))]

dokumente = ["README.md"] + sorted(d for d in dateien if d.startswith("docs/") and d.endswith(".md"))
dokumente += sorted(d for d in dateien if d.startswith("pixeltafel/") and os.path.basename(d) == "README.md")

NAME = re.compile(r"^~?[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)*(\(.*\))?$")
QUELLE = re.compile(r"\.(h|cpp|sh|py|js|cmake|md)$")
VARIABEL = re.compile(r"(^|[/._-])[A-Z]{3,}($|[/._-])")


def im_baum(pfad, dok):
    pfad = pfad.rstrip("/")
    vom_dokument = os.path.normpath(os.path.join(os.path.dirname(dok), pfad))
    if vom_dokument in baum or vom_dokument in ordner:
        return True
    ende = "/" + pfad
    return any(("/" + d).endswith(ende) for d in dateien + ohne_endung + sorted(ordner))


fehler = geprueft = 0
for dok in dokumente:
    im_block = False
    with open(dok, encoding="utf-8") as f:
        zeilen = f.read().splitlines()
    for nr, zeile in enumerate(zeilen, 1):
        if zeile.lstrip().startswith("```"):
            im_block = not im_block
            continue
        if im_block:
            continue
        for span in re.findall(r"`([^`]+)`", zeile):
            span = span.strip()
            if span.startswith("<") and span.endswith(">"):
                span = span[1:-1]  # an include
            if not span or any(c in span for c in " <>=*") or VARIABEL.search(span):
                continue
            if "/" in span:
                if span.split("/")[0] not in ordnernamen and not span.startswith(("./", "../")):
                    continue  # not the tree's: a MIME type, an installation's folder
                geprueft += 1
                if not im_baum(re.sub(r"/\.\w+$", "", span), dok):  # "X.h/.cpp": the pair
                    print(f"FEHLER: {dok}:{nr}: no such file or folder: {span}", file=sys.stderr)
                    fehler += 1
            elif QUELLE.search(span) and not span.startswith("."):
                geprueft += 1
                if not im_baum(span, dok) and span not in texte and not any(z.match(span) for z in zusammengesetzt):
                    print(f"FEHLER: {dok}:{nr}: no such file: {span}", file=sys.stderr)
                    fehler += 1
            elif NAME.match(span):
                name = span.split("(")[0].replace("~", "")
                teile = name.split("::")
                if len(teile) == 1 and (name.islower() or name.isupper()):
                    continue
                geprueft += 1
                if any(t not in woerter for t in teile):
                    print(f"FEHLER: {dok}:{nr}: no such name in the sources: {span}", file=sys.stderr)
                    fehler += 1
if fehler:
    sys.exit(1)
print(f"ok: {geprueft} paths and names in backticks in {len(dokumente)} documents exist")
PRUEFUNG

((fehler == 0)) || exit 1
