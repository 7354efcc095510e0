"""The sheet reader's speed and peak memory, a row per kind of picture.

The virtual printer draws the calibration pattern from the committed byte
stream of the program's job with a known bidirectional error; scan_sheet
makes of it flatbed scans at 300 and 600 dpi in grey (resampled, a little
blurred and noisy, with their resolution tag) in each format the reader
reads, and a phone's photo: 12 megapixels, colour JPEG, the sheet at a slant
on a grey desk, once baseline and once progressive.

Each run starts marletcal-read in a fresh process on one core (the CPU
affinity of the run holds one CPU) and times the whole process, from start
to exit, the decoding included; its peak memory is the maximum resident set
(VmHWM), taken by bench/peak_memory.c. Beside it, in the same run, the
floor: decode_image decodes the same file with the reader's decoders into
the whole grey image and does nothing else, timed the same way (the reader
shrinks the image while it decodes it, without --annotate). A row shows the median time of each,
the median of the runs' ratios (each run's reading against its own
decoding, so that the machine's load of the moment falls on both), and the
highest peak against the decoded grey image (width x height bytes). The
reading must name the printed error, or the row says so and meets nothing.

Targets: a phone's 12-megapixel JPEG read in at most 0.6 s; a scan at 300
or 600 dpi in at most 2 x its decoding; memory at most 2 x the decoded grey
image. The progressive JPEG is measured, its time against the same floor
and its memory against the grey image: libjpeg holds every coefficient of
a progressive file until its last scan.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

PHONE_SECONDS = 0.6
TARGET_RATIO = 2.0       # the reading's time against the decoding's alone
TARGET_PEAK_RATIO = 2.0  # of the decoded grey image, width x height bytes
BIDI_ERROR = 5

SCAN_FORMATS = (("PNG", "png"), ("JPEG", "jpg"), ("TIFF", "tif"), ("PNM", "pgm"))


def verdict(ok: bool) -> str:
    return "meets" if ok else "MISSES"


def one_core() -> None:
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})


def timed(command):
    start = time.monotonic()
    child = subprocess.run(command, capture_output=True, text=True, preexec_fn=one_core)
    return time.monotonic() - start, child


def measure(args, picture):
    """Median read and decode times, the median of the paired ratios, the
    highest peak in MB, and whether every reading named the error."""
    reads, decodes, ratios, peaks, right = [], [], [], [], True
    for _ in range(args.runs):
        decode_time, decoded = timed([args.decode_image, picture])
        if decoded.returncode != 0:
            sys.exit("decode_image ended with status %d: %s" % (decoded.returncode, decoded.stderr))
        read_time, child = timed([args.peak_memory, args.reader, "--json", picture])
        err = child.stderr.strip().splitlines()
        if not err or not err[-1].startswith("peak_kib "):
            sys.exit("peak_memory gave no figure: %s" % child.stderr)
        right = right and child.returncode == 0 and '"value": %d,' % BIDI_ERROR in child.stdout
        reads.append(read_time)
        decodes.append(decode_time)
        ratios.append(read_time / decode_time)
        peaks.append(int(err[-1].split()[1]) / 1024.0)
    return statistics.median(reads), statistics.median(decodes), statistics.median(ratios), max(peaks), right


def make(args, sheet, dpi, out, *mode):
    made = subprocess.run([args.scan_sheet, sheet, str(dpi), out, *mode], capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit("scan_sheet ended with status %d: %s" % (made.returncode, made.stderr))
    width, height = (int(n) for n in made.stdout.split())
    return width * height / (1 << 20)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("peak_memory", help="the program built from bench/peak_memory.c")
    parser.add_argument("reader", help="marletcal-read")
    parser.add_argument("vprinter", help="marletcal-vprinter")
    parser.add_argument("scan_sheet", help="the bench's scan maker")
    parser.add_argument("decode_image", help="the bench's decode floor")
    parser.add_argument("stream", help="the calibration pattern job's byte stream")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    rows = []
    with tempfile.TemporaryDirectory(prefix="read-bench-") as scratch:
        drawn = subprocess.run([args.vprinter, "--bidi-error", str(BIDI_ERROR), "--out", scratch, args.stream],
                               capture_output=True, text=True)
        if drawn.returncode != 0:
            sys.exit("the virtual printer ended with status %d: %s" % (drawn.returncode, drawn.stderr))
        sheet = os.path.join(scratch, "sheet-001.png")
        for name, mode in (("phone 12 MP JPEG", ()), ("phone 12 MP JPEG, progressive", ("--progressive",))):
            picture = os.path.join(scratch, "phone%d.jpg" % len(mode))
            mb = make(args, sheet, 0, picture, "--phone", *mode)
            rows.append((name, mb, "phone") + measure(args, picture))
        for dpi in (300, 600):
            for name, extension in SCAN_FORMATS:
                picture = os.path.join(scratch, "scan%d.%s" % (dpi, extension))
                mb = make(args, sheet, dpi, picture)
                rows.append(("%d dpi %s, grey" % (dpi, name), mb, "scan") + measure(args, picture))

    print("sheet reader (%s), one core, median of %d runs; floor: decode_image on the same file in the same run"
          % (args.reader, args.runs))
    print("%-30s %7s %8s %8s %7s %8s  %s" % ("picture", "grey MB", "read s", "decode s", "ratio", "peak MB",
                                             "targets (floor: decoding this file alone)"))
    for name, mb, kind, read, floor, ratio, peak, right in rows:
        if kind == "phone" and "progressive" not in name:
            speed = "read ≤ %.1f s: %s" % (PHONE_SECONDS, verdict(right and read <= PHONE_SECONDS))
        elif kind == "phone":
            speed = "read %.2f s, %.2f x its decoding (measured)" % (read, ratio)
        else:
            speed = "read ≤ %.1f x its decoding: %s" % (TARGET_RATIO, verdict(right and ratio <= TARGET_RATIO))
        if "progressive" in name:
            memory = "peak %.1f x %.1f MB (measured)" % (peak / mb, mb)
        else:
            memory = "peak ≤ %.1f x %.1f MB: %s" % (TARGET_PEAK_RATIO, mb,
                                                  verdict(right and peak <= TARGET_PEAK_RATIO * mb))
        print("%-30s %7.1f %8.3f %8.3f %7.2f %8.1f  %s; %s%s" % (name, mb, read, floor, ratio, peak, speed, memory,
                                                                  "" if right else "; NOT READ RIGHT"))


if __name__ == "__main__":
    main()
