# Shared by the key- and pointer-to-pixels benchmarks (bench/latenz.sh,
# bench/latenz_ereignis.sh), sourced after tests/gui/lib.sh. Needs $nackt
# (the bare program), $messer (the measuring client) and $proben (samples
# per run).

# Fails unless the program $1 (built by target $2), the bare program and the
# measuring client are there.
programme_pruefen() {
  local p
  for p in "$1" "$nackt" "$messer"; do
    [[ -x "$p" ]] || fehler "no $p (targets $2, nackt_bench, latenz_messer)"
  done
}

# The load average of the last minute.
last() { cut -d' ' -f1 /proc/loadavg; }

beenden() {
  kill -TERM "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=""
}

# Appends the samples of one run of the client in mode $2 to the file $1,
# and its whole lines (with the times the samples began and ended) to the
# file $3 if given.
messen() {
  local ziel="$1" art="$2" aus="$ARBEIT/messer.txt"
  "$messer" "$WID" "$art" "$proben" >"$aus" 2>>"$FEHLERAUSGABE" || fehler "the measuring client failed ($art)"
  grep '^probe: ' "$aus" | cut -d' ' -f2 >>"$ziel"
  [[ -z "${3:-}" ]] || grep '^probe: ' "$aus" >"$3"
  grep -E '^(verpasst|abfrage): ' "$aus" | tr '\n' ' ' >>"$ARBEIT/abfragen.txt"
  echo >>"$ARBEIT/abfragen.txt"
}

# Starts the bare program (bench/nackt) with the arguments given and waits
# for its first frame.
nackt_starten() {
  "$nackt" 16000 "$@" >"$AUSGABE" 2>>"$FEHLERAUSGABE" &
  PID=$!
  warte_auf_fenster Nackt "the bare program"
  timeout 5 xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
  warte_auf_bild _hat_rahmen
}

# "median p90" of the numbers in file $1.
kennzahlen() {
  sort -n "$1" | awk '
    { v[NR] = $1 }
    END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      i = int(NR * 0.9 + 0.999999); if (i < 1) i = 1
      printf "%.2f %.2f\n", m, v[i]
    }'
}

# One line comparing the samples in file $2 (the program, named $4) with
# those in file $3 (the bare program), headed $1.
vergleich() {
  local sm sp nm np
  read -r sm sp < <(kennzahlen "$2")
  read -r nm np < <(kennzahlen "$3")
  printf "%s: %s median %6.2f p90 %6.2f (%d) | bare median %6.2f p90 %6.2f (%d) | ratio median %.2fx p90 %.2fx\n" \
    "$1" "$4" "$sm" "$sp" "$(wc -l <"$2")" "$nm" "$np" "$(wc -l <"$3")" \
    "$(awk -v a="$sm" -v b="$nm" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$sp" -v b="$np" 'BEGIN { printf "%.2f", a / b }')"
}

# The retried samples and the poll's cost, from every run of the client.
abfragen_melden() {
  awk '{ for (i = 1; i <= NF; i++) if ($i == "verpasst:") v += $(i + 1); else if ($i == "abfrage:") a[++n] = $(i + 1) }
    END { printf "samples that changed nothing (retried): %d; one poll took %s us (median of the first run)\n", v, a[1] }' \
    "$ARBEIT/abfragen.txt"
}
