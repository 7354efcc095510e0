"""marletcal against a peer full-screen program (a message box) on an 80 x 25
pseudo-terminal, run the same way, in turns, in the same run; then the
calibration pattern job in-process. Prints the medians, the ratios and the
targets.

usage: run_bench.py PROGRAM PATTERN_JOB_BENCH [--runs N] [--start-runs N] [--strict]

A screen counts as complete at the arrival of the output chunk after which the
terminal model (pyte, fed every byte) first shows exactly the cells, characters
and attributes, that it shows once the output has been quiet for QUIET seconds.
"""

import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time

from pty_program import CLOCK_TICKS, PtyProgram

PEER_TEXT = (
    "Use this box as the peer of the introduction screen: a few lines of text "
    "in a frame with one button, drawn on the same terminal in the same run.\n\n"
    "Check that the printer is connected to your computer, that paper is "
    "loaded and that the printer is switched on. The calibration takes less "
    "than five minutes.")
PEER_ARGV = ["dialog", "--msgbox", PEER_TEXT, "20", "70"]

ENV = {
    "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
    "HOME": os.environ.get("HOME", "/"),
    "TERM": "xterm-256color",
    "LANG": "C.UTF-8",
    "LC_ALL": "C.UTF-8",
}

QUIET = 0.5        # s without output that counts as a settled screen
START_TIMEOUT = 10  # s for the first screen
IDLE = 5.0         # s of idling measured
TAB = b"\t"


def StartScreen(program, expected):
    """The time of the first complete screen and the bytes written up to the
    settled screen."""
    chunks = program.ReadUntilQuiet(QUIET, START_TIMEOUT)
    if not chunks:
        raise RuntimeError(f"{program.argv[0]} wrote nothing")
    first, text = program.FirstCompleteScreen(chunks)
    screen = "\n".join(text)
    for piece in expected:
        if piece not in screen:
            raise RuntimeError(f"{program.argv[0]}: {piece!r} is not on its settled screen:\n{screen}")
    return first * 1000, sum(len(d) for _, d in chunks)


def MeasureStart(argv, expected):
    """A launch that only times the first complete screen."""
    program = PtyProgram(argv, ENV)
    try:
        return StartScreen(program, expected)[0]
    finally:
        program.End()


def MeasureOne(argv, expected):
    """One run of a program: first complete screen, CPU while idle, bytes for
    one Tab, peak resident memory."""
    program = PtyProgram(argv, ENV)
    try:
        first_ms, first_bytes = StartScreen(program, expected)

        ticks, nanoseconds, wakeups = program.CpuTicks(), program.CpuNanoseconds(), program.Wakeups()
        idle_start = time.monotonic()
        idle_output = sum(len(d) for _, d in program.ReadUntilQuiet(IDLE + 1, IDLE))
        idle_seconds = time.monotonic() - idle_start
        idle = {
            "ticks": program.CpuTicks() - ticks,
            "ns": program.CpuNanoseconds() - nanoseconds,
            "wakeups": program.Wakeups() - wakeups,
            "seconds": idle_seconds,
            "bytes": idle_output,
        }

        screen, stream = program.NewScreen()
        for _, data in program.chunks:
            stream.feed(data)
        before_tab = program.Cells(screen)
        program.Write(TAB)
        tab_chunks = program.ReadUntilQuiet(QUIET, 5)
        tab_bytes = sum(len(d) for _, d in tab_chunks)
        for _, data in tab_chunks:
            stream.feed(data)
        tab_changed = program.Cells(screen) != before_tab

        # wait4's ru_maxrss is no use here: it keeps the high-water mark of
        # the forked benchmark process from before the exec.
        peak_kib = program.Status("VmHWM")
        anon_kib = program.Status("RssAnon")
    finally:
        program.End()
    return {
        "first_ms": first_ms,
        "first_bytes": first_bytes,
        "idle": idle,
        "tab_bytes": tab_bytes,
        "tab_changed": tab_changed,
        "peak_kib": peak_kib,
        "anon_kib": anon_kib,
    }


def PatternJob(bench, runs):
    out = subprocess.run([bench, str(runs)], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        rows.append({k: float(v) for k, v in (field.split("=") for field in line.split())})
    if len(rows) != runs:
        raise RuntimeError(f"{bench} gave {len(rows)} runs of {runs}")
    return rows


def Median(values):
    return statistics.median(values)


def Fmt(value, unit=""):
    if isinstance(value, float) and not value.is_integer():
        return f"{value:.2f}{unit}"
    return f"{int(value)}{unit}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("pattern_job_bench")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--start-runs", type=int, default=21,
                        help="launches timing the first screen (the full runs among them)")
    parser.add_argument("--strict", action="store_true", help="exit 1 when a target is missed")
    args = parser.parse_args()

    program_argv = [os.path.abspath(args.program)]
    # The settled introduction screen carries the version at its foot; the box
    # its button.
    program_expected = ["1.02"]
    peer_expected = ["OK", "five minutes"]

    print(f"program: {shlex.join(program_argv)}")
    print(f"peer:    {shlex.join(PEER_ARGV)}")
    print(f"terminal: 80 x 25 pseudo-terminal, TERM={ENV['TERM']} LANG={ENV['LANG']}; "
          f"{args.runs} full runs each, in turns, after one warm-up run each; "
          f"first screen over {max(args.runs, args.start_runs)} launches each")
    sys.stdout.flush()

    MeasureOne(program_argv, program_expected)
    MeasureOne(PEER_ARGV, peer_expected)
    ours, peers = [], []
    for run in range(args.runs):
        ours.append(MeasureOne(program_argv, program_expected))
        peers.append(MeasureOne(PEER_ARGV, peer_expected))
        print(f"  run {run + 1}: first screen {ours[-1]['first_ms']:.1f} / {peers[-1]['first_ms']:.1f} ms, "
              f"Tab {ours[-1]['tab_bytes']} / {peers[-1]['tab_bytes']} bytes, "
              f"idle {ours[-1]['idle']['ns'] / 1e6:.3f} / {peers[-1]['idle']['ns'] / 1e6:.3f} ms CPU")
        sys.stdout.flush()
    our_starts = [r["first_ms"] for r in ours]
    peer_starts = [r["first_ms"] for r in peers]
    for _ in range(args.start_runs - args.runs):
        our_starts.append(MeasureStart(program_argv, program_expected))
        peer_starts.append(MeasureStart(PEER_ARGV, peer_expected))
    jobs = PatternJob(args.pattern_job_bench, args.runs)

    def Both(key):
        return Median([r[key] for r in ours]), Median([r[key] for r in peers])

    def BothIdle(key):
        return Median([r["idle"][key] for r in ours]), Median([r["idle"][key] for r in peers])

    first = Median(our_starts), Median(peer_starts)
    first_min = min(our_starts), min(peer_starts)
    peak = Both("peak_kib")
    anon = Both("anon_kib")
    idle_ms = tuple(v / 1e6 for v in BothIdle("ns"))
    idle_ticks = BothIdle("ticks")
    idle_wakeups = BothIdle("wakeups")
    idle_bytes = BothIdle("bytes")
    tab = Both("tab_bytes")
    screen_bytes = Both("first_bytes")
    job_first = Median([j["first_beyond_wait_ms"] for j in jobs])
    job_no_wait = Median([j["first_no_wait_ms"] for j in jobs])
    job_later = Median([j["later_ms"] for j in jobs])
    settle = Median([j["settle_wait_ms"] for j in jobs])

    def Ratio(pair):
        return f"{pair[0] / pair[1]:.2f}" if pair[1] else ("1.00" if pair[0] == 0 else "-")

    def Changed(runs):
        changed = sum(1 for r in runs if r["tab_changed"])
        return "yes" if changed == len(runs) else ("no" if changed == 0 else f"{changed} of {len(runs)}")

    idle_met = idle_ticks[0] == 0 and idle_wakeups[0] == 0 and idle_bytes[0] == 0
    starts = max(args.runs, args.start_runs)
    rows = [
        (f"first complete screen (ms, {starts} launches)", Fmt(first[0]), Fmt(first[1]), Ratio(first),
         "<= peer", first[0] <= first[1]),
        ("  fastest launch (ms)", Fmt(first_min[0]), Fmt(first_min[1]), Ratio(first_min), "", None),
        ("  bytes written until quiet", Fmt(screen_bytes[0]), Fmt(screen_bytes[1]), Ratio(screen_bytes), "", None),
        ("peak resident memory, VmHWM (KiB)", Fmt(peak[0]), Fmt(peak[1]), Ratio(peak),
         "<= peer", peak[0] <= peak[1]),
        ("  of it anonymous at the end, RssAnon (KiB)", Fmt(anon[0]), Fmt(anon[1]), Ratio(anon), "", None),
        (f"CPU over {IDLE:.0f} s idle (ms)", f"{idle_ms[0]:.3f}", f"{idle_ms[1]:.3f}", Ratio(idle_ms),
         "none", idle_met),
        ("  clock ticks / wakeups / bytes", f"{Fmt(idle_ticks[0])} / {Fmt(idle_wakeups[0])} / {Fmt(idle_bytes[0])}",
         f"{Fmt(idle_ticks[1])} / {Fmt(idle_wakeups[1])} / {Fmt(idle_bytes[1])}", "", "", None),
        ("terminal bytes for one Tab", Fmt(tab[0]), Fmt(tab[1]), Ratio(tab), "< 400", tab[0] < 400),
        ("  screen changed by it", Changed(ours), Changed(peers), "", "", None),
        ("pattern job, first, beyond settle wait (ms)", f"{job_first:.2f}", "-", "", "< 20", job_first < 20),
        ("  first job, wait that returns at once (ms)", f"{job_no_wait:.2f}", "-", "", "< 20", job_no_wait < 20),
        ("  later job (ms)", f"{job_later:.2f}", "-", "", "< 20", job_later < 20),
        ("  settle wait taken out (ms)", f"{settle:.2f}", "-", "", "", None),
    ]
    headers = (f"median of {args.runs} runs, unless said", "marletcal", "dialog", "ratio", "target", "")
    table = [headers] + [(r[0], r[1], r[2], r[3], r[4], "" if r[5] is None else ("met" if r[5] else "MISSED"))
                         for r in rows]
    widths = [max(len(row[i]) for row in table) for i in range(len(headers))]
    print()
    for i, row in enumerate(table):
        print("  ".join(cell.ljust(widths[c]) if c == 0 else cell.rjust(widths[c]) for c, cell in enumerate(row)))
        if i == 0:
            print("  ".join("-" * w for w in widths))
    print(f"\nclock ticks are 1/{CLOCK_TICKS} s (utime+stime); CPU ms from /proc/PID/schedstat; "
          f"ratio = marletcal / dialog")
    missed = [r[0].strip() for r in rows if r[5] is False]
    print("targets: all met" if not missed else "targets missed: " + "; ".join(missed))
    return 1 if missed and args.strict else 0


if __name__ == "__main__":
    sys.exit(main())
