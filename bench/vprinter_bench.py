"""The virtual printer's throughput and peak memory on long streams.

A stream is built of pages: 60 lines of text, a form feed, and between the
pages the stateless commands of a job (quality, typeface, pitch, carriage
return) so that a sheet comes every SHEET_BYTES. Each size is checked without
rendering and with rendering; the figures are the median of --runs runs, each
in a fresh process (peak memory is its maximum resident set, taken by the
small program bench/peak_memory.c that starts it).

Beside the generated stream, the program's own jobs: the stream of one
monochrome run (calibration pattern, confirmation print, end command, as
bench/own_jobs_stream.cpp makes it with the program's job code) repeated to
100 MB, checked.

The floors of a check are md5sum and cat (to /dev/null) over the same file,
run by run in turns with it (the order turning each run); its ratio to each
is taken pair by pair, printed as the median with the lowest and highest. The
floor of a rendering run is the checking run of the same stream.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

MB = 1 << 20
SHEET_BYTES = 256 * 1024
FILLER = b"\x1bx1\x1bk0\x1bP\r"
TARGET_CHECK_MB_S = 200.0
TARGET_CHECK_PEAK_MB = 16.0
TARGET_RENDER_MS = 40.0
OWN_JOBS_MB = 100
TARGET_OWN_JOBS_MB_S = 200.0
TARGET_OWN_JOBS_MD5_RATIO = 3.0


def page(number: int) -> bytes:
    lines = [b"\x1b@"]
    for row in range(60):
        text = ("sheet %06d line %02d " % (number, row)).encode() + b"=" * 56
        lines.append(text[:78] + b"\r\n")
    return b"".join(lines) + b"\x0c"


def write_stream(path: str, size: int) -> int:
    """A stream of `size` bytes; the number of sheets in it."""
    sheets = 0
    written = 0
    with open(path, "wb") as out:
        while written < size:
            sheets += 1
            block = page(sheets)
            filler = FILLER * max(0, (SHEET_BYTES - len(block)) // len(FILLER))
            block = (filler + block)[: size - written]
            if not block.endswith(b"\x0c"):
                sheets -= 1
                block = FILLER * ((size - written) // len(FILLER))
                block += b"\r" * (size - written - len(block))
            out.write(block)
            written += len(block)
    return sheets


def run_once(peak: str, program: str, stream: str, out_dir: str, render: bool):
    argv = [peak, program] + (["--paper", "letter"] if paper_option(program) else [])
    if render:
        argv += ["--out", out_dir]
    else:
        argv += ["--no-render"]
    argv.append(stream)
    start = time.monotonic()
    child = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.monotonic() - start
    err = child.stderr.decode(errors="replace")
    lines = err.strip().splitlines()
    if child.returncode != 0 or not lines or not lines[-1].startswith("peak_kib "):
        sys.exit("%s ended with status %d: %s" % (" ".join(argv), child.returncode, err))
    return elapsed, int(lines[-1].split()[1]) / 1024.0


_paper = {}


def paper_option(program: str) -> bool:
    if program not in _paper:
        text = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
        _paper[program] = "--paper" in text
    return _paper[program]


def write_own_jobs(program: str, vprinter: str, path: str, size: int):
    """The program's own run, repeated whole to at most `size` bytes: the
    run's size and the sheets of the whole stream."""
    subprocess.run([program, path], check=True)
    with open(path, "rb") as run_file:
        run = run_file.read()
    summary = subprocess.run([vprinter, "--no-render", path], capture_output=True, text=True, check=True).stdout
    sheets = int(summary.split("\nsheets: ")[1].split()[0])
    repeats = size // len(run)
    with open(path, "wb") as out:
        out.write(run * repeats)
    return len(run), sheets * repeats


FLOORS = ("md5sum", "cat")


def floor_time(floor: str, path: str) -> float:
    start = time.monotonic()
    subprocess.run([floor, path], stdout=subprocess.DEVNULL, check=True)
    return time.monotonic() - start


def paired_checks(peak: str, program: str, stream: str, out_dir: str, runs: int):
    """`runs` checking runs of the stream, each beside a run of every floor
    over the same file, in turns: the checks (time, peak MB) and the floors'
    times, run i of each beside run i of the others."""
    checks, floors = [], {floor: [] for floor in FLOORS}
    turn = ("check",) + FLOORS
    for run in range(runs):
        for name in turn[run % len(turn):] + turn[:run % len(turn)]:
            if name == "check":
                checks.append(run_once(peak, program, stream, out_dir, False))
            else:
                floors[name].append(floor_time(name, stream))
    return checks, floors


def ratio_text(ours, floor) -> str:
    ratios = [a / b for a, b in zip(ours, floor)]
    return "%.2f [%.2f-%.2f]" % (statistics.median(ratios), min(ratios), max(ratios))


def floor_cells(checks, floors) -> str:
    times = [t for t, _ in checks]
    return "  ".join("%s %.3f s, x %s" % (floor, statistics.median(floors[floor]), ratio_text(times, floors[floor]))
                     for floor in FLOORS)


def clear(folder: str) -> None:
    for name in os.listdir(folder):
        os.unlink(os.path.join(folder, name))


def verdict(ok: bool) -> str:
    return "meets" if ok else "MISSES"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("peak_memory", help="the program built from bench/peak_memory.c")
    parser.add_argument("vprinter")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--sizes", default="1,10,100", help="stream sizes in MB")
    parser.add_argument("--render-sizes", default="1,10,100", help="sizes also rendered")
    parser.add_argument("--own-jobs", help="the program built from bench/own_jobs_stream.cpp "
                        "(default: bench/own_jobs_stream beside the virtual printer)")
    args = parser.parse_args()
    own_jobs = args.own_jobs or os.path.join(os.path.dirname(args.vprinter), "bench", "own_jobs_stream")
    sizes = [int(s) for s in args.sizes.split(",") if s]
    render_sizes = {int(s) for s in args.render_sizes.split(",") if s}

    print("virtual printer (%s), median of %d runs" % (args.vprinter, args.runs))
    print("%-10s %-9s %7s %10s %10s %9s %12s  %-22s  %s" %
          ("stream", "mode", "sheets", "time s", "MB/s", "peak MB", "ms / sheet", "target", "floors: time, ratio"))
    with tempfile.TemporaryDirectory(prefix="vprinter-bench-") as scratch:
        stream = os.path.join(scratch, "stream.bin")
        out_dir = os.path.join(scratch, "sheets")
        os.mkdir(out_dir)
        for size in sizes:
            sheets = write_stream(stream, size * MB)
            checked, floors = paired_checks(args.peak_memory, args.vprinter, stream, out_dir, args.runs)
            t_check = statistics.median(t for t, _ in checked)
            peak_check = max(m for _, m in checked)
            rate = size / t_check
            target = ""
            if size == 100:
                target = "≥ %.0f MB/s, ≤ %.0f MB peak: %s" % (
                    TARGET_CHECK_MB_S, TARGET_CHECK_PEAK_MB,
                    verdict(rate >= TARGET_CHECK_MB_S and peak_check <= TARGET_CHECK_PEAK_MB))
            print("%-10s %-9s %7d %10.3f %10.1f %9.1f %12s  %-22s  %s" %
                  ("%d MB" % size, "check", sheets, t_check, rate, peak_check, "", target,
                   floor_cells(checked, floors)), flush=True)
            if size not in render_sizes:
                continue
            rendered = []
            for _ in range(args.runs):
                clear(out_dir)
                rendered.append(run_once(args.peak_memory, args.vprinter, stream, out_dir, True))
            clear(out_dir)
            t_render = statistics.median(t for t, _ in rendered)
            peak_render = max(m for _, m in rendered)
            per_sheet = (t_render - t_check) * 1000.0 / max(1, sheets)
            target = "≤ %.0f ms / sheet: %s" % (TARGET_RENDER_MS, verdict(per_sheet <= TARGET_RENDER_MS))
            print("%-10s %-9s %7d %10.3f %10.1f %9.1f %12.1f  %-22s  %s" %
                  ("%d MB" % size, "render", sheets, t_render, size / t_render, peak_render, per_sheet, target,
                   "the check above"), flush=True)
        os.unlink(stream)

        own = os.path.join(scratch, "own-jobs.bin")
        run_bytes, own_sheets = write_own_jobs(own_jobs, args.vprinter, own, OWN_JOBS_MB * MB)
        size = os.path.getsize(own) / MB
        checked, floors = paired_checks(args.peak_memory, args.vprinter, own, out_dir, args.runs)
        t_check = statistics.median(t for t, _ in checked)
        rate = size / t_check
        # Met only when every pair meets it.
        worst = max(t / m for (t, _), m in zip(checked, floors["md5sum"]))
        target = "≥ %.0f MB/s, ≤ %.0f x md5sum: %s" % (
            TARGET_OWN_JOBS_MB_S, TARGET_OWN_JOBS_MD5_RATIO,
            verdict(rate >= TARGET_OWN_JOBS_MB_S and worst <= TARGET_OWN_JOBS_MD5_RATIO))
        print("%-10s %-9s %7d %10.3f %10.1f %9.1f %12s  %-22s  %s" %
              ("%d MB" % OWN_JOBS_MB, "own jobs", own_sheets, t_check, rate,
               max(m for _, m in checked), "", target, floor_cells(checked, floors)), flush=True)
    print("ms / sheet: the rendering run's time beyond the checking run's, per sheet "
          "(finished sheets are drawn on up to four cores at once)")
    print("floors: md5sum FILE and cat FILE >/dev/null, run i beside check run i; "
          "x: the check's time over the floor's, median [lowest-highest]")
    print("own jobs: the program's own monochrome run (%d bytes) repeated, checked only" % run_bytes)


if __name__ == "__main__":
    main()
