#!/usr/bin/env bash
# Builds the libFuzzer targets with the `fuzz` preset (clang++-14, ASan and
# UBSan) and runs each for 60 seconds (or $1 seconds). Exits non-zero on a
# finding; the reproducer lands in build/fuzz/funde/.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j2 --target formen_fuzz
mkdir -p build/fuzz/korpus build/fuzz/funde
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build/fuzz/fuzz/formen_fuzz build/fuzz/korpus \
  -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/funde/ -print_final_stats=1
