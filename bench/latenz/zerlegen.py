#!/usr/bin/env python3
"""Where an input-to-pixels sample's time went, for bench/latenz_ereignis.sh.

    zerlegen.py FOLDER KIND WHO...

FOLDER holds, per run of a program (WHO: "program" or "bare") and kind, the
measuring client's samples (WHO_KIND_N.probe: lines "probe: MS T0 T1 TV") and
the frames the program kept (WHO_KIND_N.frames: the input callback's time, then
its time stamps in microseconds after it, the last one the swap's end; written
at exit by a build with the time stamps, or by the bare program). All times
are the steady clock's, shared by every process on the machine, so each
sample is matched with the frame that answered it: the first frame whose
input callback came after the input was sent and before the poll that saw
its answer.

Each sample then splits into three parts: from sending the input to the
program's callback (the window system and the window loop's wake-up), from
the callback to the swap's end (the program's own path), and from there to
the poll that saw the change (the pixels reaching the window, and the poll's
interval). Prints their medians over the fast samples (at or below the
median) and over the slow ones (the slowest tenth), for each program; for a
program with the board's marks also those marks' medians in both classes,
which show at which hand-over a slow sample lost its time.
"""
import glob
import os
import statistics
import sys

# The board's marks after the input, as tk/Zeitmarken.h writes them.
MARKEN = ["Eingereiht", "Angenommen", "Geweckt", "Erledigt", "Abgewartet", "Bild", "Hochgeladen",
          "Leiste", "LeisteNeu", "Gezeichnet", "Getauscht"]


def lesen(pfad):
    with open(pfad) as f:
        return [z.split() for z in f if z.strip()]


def proben_mit_frames(ordner, wer, art):
    """(ms, parts, marks) per sample that a kept frame answered."""
    ergebnis = []
    for probe in sorted(glob.glob(os.path.join(ordner, f"{wer}_{art}_*.probe"))):
        frames_pfad = probe[: -len(".probe")] + ".frames"
        if not os.path.exists(frames_pfad):
            continue
        frames = sorted((int(z[0]), [int(w) for w in z[1:]]) for z in lesen(frames_pfad))
        for z in lesen(probe):
            if z[0] != "probe:" or len(z) < 5:
                continue
            ms, t0, t1 = float(z[1]), int(z[2]), int(z[3])
            treffer = next((f for f in frames if t0 <= f[0] < t1), None)
            if treffer is None:
                continue
            eingabe, marken = treffer
            getauscht = eingabe + marken[-1] * 1000
            teile = [(eingabe - t0) / 1e6, marken[-1] / 1e3, (t1 - getauscht) / 1e6]
            ergebnis.append((ms, teile, marken))
    return ergebnis


def median(werte):
    return statistics.median(werte) if werte else float("nan")


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: zerlegen.py FOLDER KIND WHO...")
    ordner, art, wer_alle = sys.argv[1], sys.argv[2], sys.argv[3:]
    zeilen = []
    marken_zeilen = []
    for wer in wer_alle:
        proben = sorted(proben_mit_frames(ordner, wer, art), key=lambda p: p[0])
        if not proben:
            continue
        n = len(proben)
        klassen = [("fast", proben[: (n + 1) // 2]), ("slow", proben[n - max(1, n // 10):])]
        for name, auswahl in klassen:
            teile = [median([p[1][i] for p in auswahl]) for i in range(3)]
            zeilen.append(f"  {wer:<7} {name:<4} {len(auswahl):4d} {median([p[0] for p in auswahl]):8.2f}"
                          f" {teile[0]:15.2f} {teile[1]:14.2f} {teile[2]:10.2f}")
            if len(proben[0][2]) == len(MARKEN):
                werte = []
                for i, marke in enumerate(MARKEN):
                    gesetzt = [p[2][i] for p in auswahl if p[2][i] >= 0]
                    if gesetzt and marke != "LeisteNeu":
                        werte.append(f"{marke} {median(gesetzt) / 1e3:.2f}")
                    elif gesetzt:
                        werte.append(f"{marke} {median(gesetzt) / 1e3:.2f} ({len(gesetzt)})")
                marken_zeilen.append(f"  {wer} {name}: " + " ".join(werte))
    if not zeilen:
        return
    print(f"{art}: where the time went, ms (medians of the samples matched with their frame;"
          " fast: at or below the median, slow: the slowest tenth)")
    print(f"  {'who':<7} {'kind':<4} {'n':>4} {'sample':>8} {'input->callback':>15} {'callback->swap':>14}"
          f" {'swap->seen':>10}")
    print("\n".join(zeilen))
    if marken_zeilen:
        print(f"{art}: the board's marks, ms after the input callback:")
        print("\n".join(marken_zeilen))


if __name__ == "__main__":
    main()
