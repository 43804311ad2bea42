"""The long run's verdict: its samples (a CSV file: seconds, then one column
per measure) as start, middle and end, and whether every measure stayed flat.

    python3 auswertung.py SAMPLES.csv

Flat means: the median of the samples in the run's last tenth exceeds the
median of the tenth around its middle by at most the measure's bound below.
The first half is the program settling (caches, the font atlas, the
allocator's arenas, the zoom's largest picture so far); a leak keeps growing
after it, whatever its rate, so the second half alone is judged. Medians, so
that one sample taken while a short-lived thread or a frame's buffer existed
does not decide. The bounds are far below what one lost object per game or
per second would add over the second half of even the two-minute run.
"""

import csv
import statistics
import sys

# measure: (allowed growth from the middle to the end, unit shown)
GRENZEN = {
    # Resident memory: 4 MiB and 2 % (the allocator returns memory in
    # pages, and Wine's own heaps move); a lost 400 x 500 frame a second is
    # 12 MiB a minute.
    "rss_kb": (lambda mitte: 4096 + mitte * 0.02, "kB"),
    # Threads and descriptors: none more. The clock task lives while a game
    # runs, so a sample may see it or not: the median decides.
    "threads": (lambda mitte: 0, ""),
    "fds": (lambda mitte: 0, ""),
    # OpenGL objects (Dear ImGui makes and deletes a vertex array in every
    # frame): none more.
    "gl_texturen": (lambda mitte: 0, ""),
    "gl_puffer": (lambda mitte: 0, ""),
    "gl_vaos": (lambda mitte: 0, ""),
    "gl_framebuffer": (lambda mitte: 0, ""),
    "gl_renderbuffer": (lambda mitte: 0, ""),
    "gl_shader": (lambda mitte: 0, ""),
    "gl_programme": (lambda mitte: 0, ""),
    # The page: its JavaScript heap after a collection (1 MiB and 5 %), its
    # WebAssembly memory (grows only, in 64 KiB pages: none more), its
    # workers, and the browser's processes as a whole (memory: 16 MiB and
    # 5 %, the compositor's tiles come and go).
    "js_heap": (lambda mitte: 1048576 + mitte * 0.05, "B"),
    "wasm_speicher": (lambda mitte: 0, "B"),
    "worker": (lambda mitte: 0, ""),
    "browser_rss_kb": (lambda mitte: 16384 + mitte * 0.05, "kB"),
    "browser_threads": (lambda mitte: 2, ""),
    "browser_fds": (lambda mitte: 2, ""),
}


def lesen(pfad):
    with open(pfad, newline="") as f:
        zeilen = list(csv.DictReader(f))
    return [{k: float(v) for k, v in z.items() if v not in ("", None)} for z in zeilen]


def auswerten(proben, ausgabe=sys.stdout):
    """Prints start, middle and end of every measure and returns the list of
    those that grew beyond their bound (empty: flat)."""
    if len(proben) < 10:
        return [f"only {len(proben)} samples: too few to judge (the run was too short)"]
    n = len(proben)
    k = max(1, n // 10)
    mitte = proben[n // 2 - k // 2: n // 2 - k // 2 + k]
    ende = proben[n - k:]
    gewachsen = []
    print(f"{'measure':<16} {'start':>12} {'middle':>12} {'end':>12}   (at {proben[0]['sekunden']:.0f} s, "
          f"{proben[n // 2]['sekunden']:.0f} s, {proben[-1]['sekunden']:.0f} s; medians of {k} sample(s) "
          "judged)", file=ausgabe)
    for name in proben[0]:
        if name == "sekunden":
            continue
        werte = [p[name] for p in proben if name in p]
        if len(werte) != n:
            gewachsen.append(f"{name}: missing in {n - len(werte)} sample(s)")
            continue
        m = statistics.median(p[name] for p in mitte)
        e = statistics.median(p[name] for p in ende)
        grenze, einheit = GRENZEN.get(name, (lambda mitte: 0, ""))
        erlaubt = grenze(m)
        urteil = "flat" if e - m <= erlaubt else f"GREW by {e - m:.0f} {einheit} (bound {erlaubt:.0f})"
        print(f"{name:<16} {werte[0]:>12.0f} {werte[n // 2]:>12.0f} {werte[-1]:>12.0f}   {urteil}", file=ausgabe)
        if e - m > erlaubt:
            gewachsen.append(f"{name} grew from {m:.0f} to {e:.0f} {einheit} between the middle and the end "
                             f"(bound {erlaubt:.0f})")
    return gewachsen


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} SAMPLES.csv")
    gewachsen = auswerten(lesen(sys.argv[1]))
    for g in gewachsen:
        print(f"FEHLER: {g}", file=sys.stderr)
    sys.exit(1 if gewachsen else 0)


if __name__ == "__main__":
    main()
