#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*_fuzz.cpp) with the `fuzz` preset
# (clang++-14, ASan and UBSan) and runs each for 60 seconds (or $1 seconds),
# starting from a fresh copy of its seed corpus (fuzz/korpus/<target>/) and
# with its dictionary (fuzz/<target>.dict, or fuzz/<name>.dict for
# <name>_fuzz), where there is one. Exits non-zero when any target crashes
# or a sanitizer reports; the reproducers land in build/fuzz/funde/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden="${1:-60}"

ziele=()
for quelle in fuzz/*_fuzz.cpp; do
  [[ -e $quelle ]] && ziele+=("$(basename "$quelle" .cpp)")
done
if ((${#ziele[@]} == 0)); then
  echo "run.sh: no fuzz/*_fuzz.cpp" >&2
  exit 1
fi

source scripts/preset.sh
preset_konfigurieren fuzz
cmake --build build/fuzz -j2 --target "${ziele[@]}"

gescheitert=()
for ziel in "${ziele[@]}"; do
  korpus="build/fuzz/korpus/$ziel"
  funde="build/fuzz/funde/$ziel"
  rm -rf "$korpus"
  mkdir -p "$korpus" "$funde"
  if [[ -d fuzz/korpus/$ziel ]]; then cp -R "fuzz/korpus/$ziel/." "$korpus/"; fi
  optionen=()
  for woerter in "fuzz/$ziel.dict" "fuzz/${ziel%_fuzz}.dict"; do
    if [[ -f $woerter ]]; then
      optionen+=("-dict=$woerter")
      break
    fi
  done
  echo "== $ziel: $sekunden s ${optionen[*]:-}"
  if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build/fuzz/fuzz/$ziel" "${optionen[@]}" "$korpus" \
    -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$funde/" -print_final_stats=1; then
    gescheitert+=("$ziel")
  fi
done

if ((${#gescheitert[@]} > 0)); then
  echo "run.sh: findings in: ${gescheitert[*]} (see build/fuzz/funde/)" >&2
  exit 1
fi
echo "run.sh: ${#ziele[@]} targets, no findings"
