# CPU time of a process by thread, in nanoseconds on a CPU, for the CPU
# benchmarks (frame_cpu.sh, idle_cpu.sh); sourced by them.
#
# The first field of /proc/PID/task/TID/schedstat is the time the thread ran,
# in nanoseconds, where /proc/PID/stat counts the whole process in ticks of
# 1/100 s: a ten-second reading of a program that uses a tenth of a core is
# about a hundred ticks, so one tick would be a whole percent.
#
#   faeden_messen PID SECONDS FILE
#
# samples every thread of PID five times a second for SECONDS and writes one
# line per thread to FILE: "TID NAME NANOSECONDS", the time it ran in that
# span. A thread that was already there at the first sample counts from it; one
# that began later counts from its start. One that ended before the last sample
# counts up to the last sample it was seen in, so the few milliseconds between
# that sample and its end are missing (the game's clock task is replaced at each
# game's start, and runs for microseconds a time). Sets FAEDEN_NS to the span's
# length in nanoseconds.

# Prints "TID NAME NS" for each thread of process $1 now. grep reads the
# files one by one and goes on past a thread that ended in between.
faeden_jetzt() {
  grep -H '' /proc/"$1"/task/*/comm /proc/"$1"/task/*/schedstat 2>/dev/null | awk '
    {
      i = index($0, ":")
      n = split(substr($0, 1, i - 1), teil, "/")
      wert = substr($0, i + 1)
      if (teil[n] == "comm") {
        gsub(/ /, "_", wert)
        name[teil[n - 1]] = wert
      } else {
        split(wert, f, " ")
        ns[teil[n - 1]] = f[1]
      }
    }
    END { for (t in ns) if (t in name) print t, name[t], ns[t] }' || true
}

faeden_messen() {
  local pid="$1" dauer="$2" datei="$3" roh s0 s1 k=0
  roh="$datei.roh"
  : >"$roh"
  s0=$(date +%s%N)
  local ende=$((s0 + dauer * 1000000000))
  while :; do
    faeden_jetzt "$pid" | sed "s/^/$k /" >>"$roh"
    s1=$(date +%s%N)
    ((s1 >= ende)) && break
    k=$((k + 1))
    sleep 0.2
  done
  FAEDEN_NS=$((s1 - s0))
  # Per thread: the last reading less the first sample's (0 for a thread
  # born after it).
  awk '
    $1 == 0 { anfang[$2] = $4 }
    { letzter[$2] = $4; name[$2] = $3 }
    END { for (t in letzter) print t, name[t], letzter[t] - (t in anfang ? anfang[t] : 0) }' "$roh" >"$datei"
  rm -f "$roh"
}

# The sum of a file that faeden_messen wrote, in nanoseconds.
faeden_summe() { awk '{ s += $3 } END { printf "%d\n", s }' "$1"; }
