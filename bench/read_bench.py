"""The sheet reader's speed and peak memory on a 600 dpi A4 grey scan.

The virtual printer draws the calibration pattern from the committed byte
stream of the program's job with a known bidirectional error; scan_sheet
makes of it a flatbed scan at 600 dpi in grey (resampled, a little blurred
and noisy, about 5,100 x 7,000 pixels, a PNG with its resolution tag). Each
run reads it with marletcal-read in a fresh process on one core (the CPU
affinity of the run holds one CPU); the time is the whole process's, from
start to exit, the decoding included, and the peak memory its maximum
resident set (VmHWM), taken by bench/peak_memory.c. The figures are the
median time and the highest peak of --runs runs; the reading itself must
name the printed error, or the run counts for nothing.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

TARGET_SECONDS = 1.0
TARGET_PEAK_RATIO = 2.0  # of the decoded grey image, width x height bytes
BIDI_ERROR = 5


def verdict(ok: bool) -> str:
    return "meets" if ok else "MISSES"


def one_core() -> None:
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("peak_memory", help="the program built from bench/peak_memory.c")
    parser.add_argument("reader", help="marletcal-read")
    parser.add_argument("vprinter", help="marletcal-vprinter")
    parser.add_argument("scan_sheet", help="the bench's scan maker")
    parser.add_argument("stream", help="the calibration pattern job's byte stream")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--dpi", type=int, default=600)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="read-bench-") as scratch:
        drawn = subprocess.run([args.vprinter, "--bidi-error", str(BIDI_ERROR), "--out", scratch, args.stream],
                               capture_output=True, text=True)
        if drawn.returncode != 0:
            sys.exit("the virtual printer ended with status %d: %s" % (drawn.returncode, drawn.stderr))
        scan = os.path.join(scratch, "scan.png")
        made = subprocess.run([args.scan_sheet, os.path.join(scratch, "sheet-001.png"), str(args.dpi), scan],
                              capture_output=True, text=True)
        if made.returncode != 0:
            sys.exit("scan_sheet ended with status %d: %s" % (made.returncode, made.stderr))
        width, height = (int(n) for n in made.stdout.split())
        image_mb = width * height / (1 << 20)

        times, peaks = [], []
        for _ in range(args.runs):
            start = time.monotonic()
            child = subprocess.run([args.peak_memory, args.reader, "--json", scan], capture_output=True,
                                   text=True, preexec_fn=one_core)
            times.append(time.monotonic() - start)
            err = child.stderr.strip().splitlines()
            if child.returncode != 0 or not err or not err[-1].startswith("peak_kib "):
                sys.exit("marletcal-read ended with status %d: %s" % (child.returncode, child.stderr))
            if '"value": %d,' % BIDI_ERROR not in child.stdout:
                sys.exit("marletcal-read did not read the printed error %d: %s" % (BIDI_ERROR, child.stdout))
            peaks.append(int(err[-1].split()[1]) / 1024.0)

    t = statistics.median(times)
    peak = max(peaks)
    print("sheet reader (%s), %d dpi A4 grey scan %d x %d (%.1f MB decoded), one core, median of %d runs"
          % (args.reader, args.dpi, width, height, image_mb, args.runs))
    print("%-28s %10s  %s" % ("figure", "value", "target"))
    print("%-28s %8.3f s  ≤ %.1f s: %s" % ("read, start to exit", t, TARGET_SECONDS, verdict(t <= TARGET_SECONDS)))
    print("%-28s %7.1f MB  ≤ %.1f x %.1f MB = %.1f MB (%.2f x): %s"
          % ("peak memory (VmHWM)", peak, TARGET_PEAK_RATIO, image_mb, TARGET_PEAK_RATIO * image_mb,
             peak / image_mb, verdict(peak <= TARGET_PEAK_RATIO * image_mb)))


if __name__ == "__main__":
    main()
