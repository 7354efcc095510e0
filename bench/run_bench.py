"""marletcal against two peer full-screen programs (a yes/no box of dialog
and of whiptail, whose Tab moves the focus as ours does) on an 80 x 25
pseudo-terminal, run the same way in the same run, the three launched in
turns; then the whole monochrome road typed ahead, and the calibration
pattern job in-process. Prints each figure with its target, each row with
the floor it is held against named.

The peers show our own first screen's text (as a launch of ours before the
runs shows it, our buttons' frames and captions left out: the peers draw
their own) in a box of our screen's size, the whole terminal.

With --static-runtime, the same program with the C++ runtime linked in runs
in the rotation too: the rows of its first screen and memory show what the
shared runtime (the default, and the packages') costs.

usage: run_bench.py PROGRAM PATTERN_JOB_BENCH --printer FILE --launcher LAUNCH --raw-terminal RAW
                    [--static-runtime PROGRAM] [--runs N] [--start-runs N] [--strict]

Every program is started by LAUNCH (bench/launch.c), which forks and execs
it; its times count from just before that fork. RAW (bench/raw_terminal.c)
gives the floors of two times, launched the same way in the same rotation:
a raw writer of our first screen (its recorded bytes in one write) and a raw
reader of the Tabs typed ahead (a block at a time).

Ratios are taken pair by pair: launch i of ours against launch i of the peer
(or against the floor of that same launch), and printed as the median with
the lowest and highest ratio. A target counts as met only when every ratio
meets it, as missed only when none does; otherwise the spread is too wide
for a verdict.

A screen counts as complete at the arrival of the output chunk after which the
terminal model (pyte, fed every byte, colours compared exactly) first shows
exactly the cells, characters and attributes, that it shows once the output
has been quiet for QUIET seconds.

Floors are what the same cells cost written once: every cell of the screen
in reading order (or, where less, the screen cleared in its commonest blank
and then only the other cells), a colour change only where the attributes
change (only the parts that change), each character in UTF-8; for a Tab, only
the cells that change, with the shorter cursor move before each run of them.
"""

import argparse
import collections
import os
import re
import shlex
import statistics
import subprocess
import sys
import time

from pty_program import CLOCK_TICKS, PtyProgram

PEER_PROGRAMS = ("dialog", "whiptail")
OURS = "marletcal"
STATIC = "static runtime"
RAW_WRITER = "raw writer"

ENV = {
    "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
    "HOME": os.environ.get("HOME", "/"),
    "TERM": "xterm-256color",
    "LANG": "C.UTF-8",
    "LC_ALL": "C.UTF-8",
}

QUIET = 0.5        # s without output that counts as a settled screen
TAB_QUIET = 0.25   # the same after one Tab
START_TIMEOUT = 10  # s for the first screen
IDLE = 5.0         # s of idling measured
TAB = b"\t"
LONGEST_TAB_CYCLE = 12
# Tabs typed ahead: a count that no screen's Tab cycle divides, so that the
# flood ends on another focus than it began and has to be drawn.
FLOOD = 10001
assert all(FLOOD % cycle for cycle in range(2, LONGEST_TAB_CYCLE + 1))

# The monochrome road typed ahead in one go: three models up from the
# preselected colour model, Calibrate (the pattern prints), -3, Continue (the
# confirmation prints), then the end of the run.
UP = b"\x1bOA"
ROAD = UP * 3 + b"\r" + b"-3" + b"\r" + b"\r"
ROAD_TIMEOUT = 30


# Floors -----------------------------------------------------------------------

def ColourCode(index, base, bright_base):
    if index == "default" or not isinstance(index, int):
        return f"{base + 9}"
    if index < 8:
        return f"{base + index}"
    if index < 16:
        return f"{bright_base + index - 8}"
    return f"{base + 8};5;{index}"


def SgrBytes(previous, cell):
    """The shortest colour change from the attributes of `previous` (None:
    unknown) to those of `cell`, counting only the parts that change."""
    _, fg, bg, bold, italics, underscore, strike, reverse = cell
    if previous is None:
        previous = (None, None, None, None, None, None, None, None)
    parts = []
    if fg != previous[1]:
        parts.append(ColourCode(fg, 30, 90))
    if bg != previous[2]:
        parts.append(ColourCode(bg, 40, 100))
    for now, before, on, off in ((bold, previous[3], "1", "22"), (italics, previous[4], "3", "23"),
                                 (underscore, previous[5], "4", "24"), (strike, previous[6], "9", "29"),
                                 (reverse, previous[7], "7", "27")):
        if now != before and (now or before is not None):
            parts.append(on if now else off)
    return 0 if not parts else len("\x1b[" + ";".join(parts) + "m")


def CharBytes(cell):
    return len((cell[0] or " ").encode("utf-8"))


def ScreenFloor(cells):
    """The screen written once on whatever the terminal showed: every cell
    in reading order, or, where that is less, the screen cleared in its
    commonest blank and then only the cells that differ from it."""
    total, previous = 0, None
    for row in cells:
        for cell in row:
            total += SgrBytes(previous, cell) + CharBytes(cell)
            previous = cell
    blanks = collections.Counter(cell for row in cells for cell in row if cell[0] in ("", " "))
    if not blanks:
        return total
    blank = blanks.most_common(1)[0][0]
    cleared = tuple(tuple(blank for _ in row) for row in cells)
    clearing = SgrBytes(None, blank) + len("\x1b[H\x1b[2J")
    return min(total, clearing + ChangeFloor(cleared, cells, blank))


def ChangeFloor(before, after, attributes=None):
    """Only the cells that differ, each run of them after a cursor move (the
    shorter of the absolute and the forward one);
    `attributes`: the cell whose attributes are set at the start, if known."""
    total, previous, next_at = 0, attributes, None
    for y, (old_row, new_row) in enumerate(zip(before, after)):
        for x, (old, new) in enumerate(zip(old_row, new_row)):
            if old == new:
                continue
            if next_at != (y, x):
                move = len(f"\x1b[{y + 1};{x + 1}H")
                if next_at is not None and next_at[0] == y:  # forward on the same row
                    move = min(move, len(f"\x1b[{x - next_at[1]}C"))
                total += move
            total += SgrBytes(previous, new) + CharBytes(new)
            previous, next_at = new, (y, x + 1)
    return total


# One launch ---------------------------------------------------------------------

def StartScreen(program, expected):
    """The first complete screen: its time (ms), the bytes written until it
    was complete, its floor, all bytes until quiet, and its cells."""
    chunks = program.ReadUntilQuiet(QUIET, START_TIMEOUT)
    if not chunks:
        raise RuntimeError(f"{program.argv[0]} wrote nothing")
    first, text, written, cells = program.FirstCompleteScreen(chunks)
    screen = "\n".join(text)
    for piece in expected:
        if piece not in screen:
            raise RuntimeError(f"{program.argv[0]}: {piece!r} is not on its settled screen:\n{screen}")
    return {
        "first_ms": first * 1000,
        "first_stream": b"".join(d for _, d in chunks)[:written],
        "first_bytes": written,
        "first_floor": ScreenFloor(cells),
        "quiet_bytes": sum(len(d) for _, d in chunks),
        "cells": cells,
    }


def Feed(program, stream, chunks):
    for _, data in chunks:
        stream.feed(data)
    return sum(len(d) for _, d in chunks)


def TabCycle(program, screen, stream, start):
    """Tab until the screen is as it was: bytes and floor of each Tab, and
    the screens of the cycle (the start first)."""
    bytes_per_tab, floor_per_tab, screens = [], [], [start]
    for _ in range(LONGEST_TAB_CYCLE):
        program.Write(TAB)
        bytes_per_tab.append(Feed(program, stream, program.ReadUntilQuiet(TAB_QUIET, 5)))
        now = program.Cells(screen)
        floor_per_tab.append(ChangeFloor(screens[-1], now))
        if now == start:
            return bytes_per_tab, floor_per_tab, screens
        screens.append(now)
    return bytes_per_tab, floor_per_tab, None


def Flood(program, screen, stream, cycle):
    """FLOOD Tabs typed ahead at once: the time from the first byte typed
    until the program has taken them all, drawn its last byte and waits again,
    the bytes drawn, and whether the screen ends where that many Tabs lead
    (`cycle`: the screens of the Tab cycle, None when it never closed)."""
    first_chunk = len(program.chunks)
    start = time.monotonic() - program.start
    program.WriteAll(TAB * FLOOD)
    done = program.ReadUntilDone(60)
    if done is None:
        raise RuntimeError(f"{program.argv[0]} did not take the flood of Tabs")
    program.ReadUntilQuiet(QUIET, 60)
    chunks = program.chunks[first_chunk:]
    Feed(program, stream, chunks)
    end = max(done, chunks[-1][0]) if chunks else done
    ends_right = None
    if cycle is not None:
        ends_right = program.Cells(screen) == cycle[FLOOD % len(cycle)]
    return {"ms": (end - start) * 1000, "bytes": sum(len(d) for _, d in chunks), "ends_right": ends_right}


def MeasureStart(argv, expected, launcher):
    program = PtyProgram(argv, ENV, launcher)
    try:
        return StartScreen(program, expected)["first_ms"]
    finally:
        program.End()


def MeasureFloodFloor(reader, launcher):
    """FLOOD Tabs typed ahead at a raw reader: the time (ms) until it has
    taken them all and waits again."""
    program = PtyProgram(reader, ENV, launcher)
    try:
        if program.ReadUntilDone(START_TIMEOUT) is None:
            raise RuntimeError(f"{reader[0]} never waited for keys")
        start = time.monotonic() - program.start
        program.WriteAll(TAB * FLOOD)
        done = program.ReadUntilDone(60)
        if done is None:
            raise RuntimeError(f"{reader[0]} did not take the flood of Tabs")
        return (done - start) * 1000
    finally:
        program.End()


def MeasureOne(argv, expected, launcher):
    """One full launch: first screen, idle CPU, the Tab cycle, peak memory,
    then the flood of Tabs."""
    program = PtyProgram(argv, ENV, launcher)
    try:
        result = StartScreen(program, expected)

        ticks, nanoseconds, wakeups = program.CpuTicks(), program.CpuNanoseconds(), program.Wakeups()
        idle_output = sum(len(d) for _, d in program.ReadUntilQuiet(IDLE + 1, IDLE))
        result["idle"] = {
            "ticks": program.CpuTicks() - ticks,
            "ns": program.CpuNanoseconds() - nanoseconds,
            "wakeups": program.Wakeups() - wakeups,
            "bytes": idle_output,
        }

        screen, stream = program.NewScreen()
        Feed(program, stream, program.chunks)
        start_cells = program.Cells(screen)
        tab_bytes, tab_floor, cycle = TabCycle(program, screen, stream, start_cells)
        result.update(tab_bytes=tab_bytes, tab_floor=tab_floor, tab_closed=cycle is not None)

        # wait4's ru_maxrss is no use here: it keeps the high-water mark of
        # the forked benchmark process from before the exec.
        result["peak_kib"] = program.Status("VmHWM")
        result["anon_kib"] = program.Status("RssAnon")

        result["flood"] = Flood(program, screen, stream, cycle)
    finally:
        program.End()
    return result


def FirstScreenText(argv, launcher):
    """Our first screen's text as it shows it: its rows without our buttons'
    frames and captions, in paragraphs (rows between blank rows, joined) one
    to a line; and the screen's size."""
    program = PtyProgram(argv, ENV, launcher)
    try:
        cells = StartScreen(program, ["1.02"])["cells"]
        rows = ["".join(cell[0] or " " for cell in row) for row in cells]
    finally:
        program.End()
    paragraphs, paragraph = [], []
    for row in rows + [""]:
        row = re.sub(r"│[^│]*│|[┌└]─+[┐┘]", " ", row)
        row = " ".join(row.split())
        if row:
            paragraph.append(row)
        elif paragraph:
            paragraphs.append(" ".join(paragraph))
            paragraph = []
    return "\n".join(paragraphs), program.rows, program.columns


def MeasureRoad(argv, printer, settle_ms, launcher):
    """The monochrome road typed ahead right after the first screen: the
    time from the keys to the program's end beyond the settle wait, the
    terminal bytes meanwhile, the bytes printed."""
    with open(printer, "wb"):
        pass
    program = PtyProgram(argv, ENV, launcher)
    try:
        StartScreen(program, ["1.02"])
        first_chunk = len(program.chunks)
        typed = program.WriteAll(ROAD)
        ended = program.ReadUntilExit(ROAD_TIMEOUT)
        if ended is None:
            raise RuntimeError("the road typed ahead did not end the run")
        status = program.ended[1]
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            raise RuntimeError(f"the road typed ahead ended with status {status}")
        return {
            "beyond_ms": (ended - typed) * 1000 - settle_ms,
            "bytes": sum(len(d) for _, d in program.chunks[first_chunk:]),
            "printed": os.path.getsize(printer),
        }
    finally:
        program.End()


def PatternJob(bench, runs):
    out = subprocess.run([bench, str(runs)], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        rows.append({k: float(v) for k, v in (field.split("=") for field in line.split())})
    if len(rows) != runs:
        raise RuntimeError(f"{bench} gave {len(rows)} runs of {runs}")
    return rows


# The table ---------------------------------------------------------------------

def Median(values):
    return statistics.median(values)


def Fmt(value):
    if isinstance(value, float) and not value.is_integer():
        return f"{value:.2f}"
    return f"{int(value)}"


def Ratios(ours, theirs):
    return [a / b for a, b in zip(ours, theirs) if b]


def RatioText(ratios):
    if not ratios:
        return "-"
    return f"{Median(ratios):.2f} [{min(ratios):.2f}-{max(ratios):.2f}]"


def Verdict(ratios, limit):
    """Met when every pair meets the limit, missed when none does."""
    if not ratios:
        return None
    if max(ratios) <= limit:
        return "met"
    if min(ratios) > limit:
        return "MISSED"
    return "spread too wide"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("pattern_job_bench")
    parser.add_argument("--printer", required=True, help="the file the program prints to")
    parser.add_argument("--launcher", required=True, help="the program built from bench/launch.c")
    parser.add_argument("--raw-terminal", required=True, help="the program built from bench/raw_terminal.c")
    parser.add_argument("--static-runtime", help="the program linked with the C++ runtime linked in")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--start-runs", type=int, default=21,
                        help="launches timing the first screen (the full runs among them)")
    parser.add_argument("--strict", action="store_true", help="exit 1 when a target is missed")
    args = parser.parse_args()

    launcher = os.path.abspath(args.launcher)
    raw = os.path.abspath(args.raw_terminal)
    argv = {OURS: [os.path.abspath(args.program)]}
    if args.static_runtime:
        argv[STATIC] = [os.path.abspath(args.static_runtime)]
    text, rows, columns = FirstScreenText(argv[OURS], launcher)
    for peer in PEER_PROGRAMS:
        argv[peer] = [peer, "--yesno", text, str(rows), str(columns)]
    # Its first line (the title) is short enough to stay whole in the peers' box.
    title = text.split("\n")[0]
    expected = {name: ["1.02"] if name in (OURS, STATIC) else [title] for name in argv}
    names = list(argv)
    starts = max(args.runs, args.start_runs)

    for name in names:
        shown = [f"<our first screen's text, {len(text)} characters>" if a == text else a for a in argv[name]]
        print(f"{name + ':':10}{shlex.join(shown)[:110]}")
    print(f"terminal: 80 x 25 pseudo-terminal, TERM={ENV['TERM']} LANG={ENV['LANG']}; "
          f"{args.runs} full runs each after one warm-up run each, the {len(names)} in turns (the order turning "
          f"each run); first screen over {starts} launches each; the peers' text is our first screen's, "
          f"in a box of {columns} x {rows}")
    sys.stdout.flush()

    warm = {name: MeasureOne(argv[name], expected[name], launcher) for name in names}
    # The raw writer's screen: our first screen's bytes, as ours wrote them.
    screen_file = os.path.join(os.path.dirname(os.path.abspath(args.printer)), "first-screen.bytes")
    with open(screen_file, "wb") as f:
        f.write(warm[OURS]["first_stream"])
    writer = [raw, "write", screen_file]
    reader = [raw, "read"]
    print(f"{'floors:':10}{shlex.join(writer)}; {shlex.join(reader)}; all launched by {launcher}")
    MeasureStart(writer, expected[OURS], launcher)
    MeasureFloodFloor(reader, launcher)

    full = {name: [] for name in names}
    flood_floor = []
    first = {name: [] for name in names + [RAW_WRITER]}
    rotation = names + [RAW_WRITER]
    for run in range(args.runs):
        order = rotation[run % len(rotation):] + rotation[:run % len(rotation)]
        for name in order:
            if name == RAW_WRITER:
                first[name].append(MeasureStart(writer, expected[OURS], launcher))
                flood_floor.append(MeasureFloodFloor(reader, launcher))
            else:
                full[name].append(MeasureOne(argv[name], expected[name], launcher))
                first[name].append(full[name][-1]["first_ms"])
        print(f"  run {run + 1}: " + "; ".join(
            f"{name} {full[name][-1]['first_ms']:.1f} ms, Tabs {'/'.join(map(str, full[name][-1]['tab_bytes']))} B, "
            f"flood {full[name][-1]['flood']['ms']:.0f} ms" for name in names) +
            f"; floors {first[RAW_WRITER][-1]:.1f} ms, flood {flood_floor[-1]:.1f} ms")
        sys.stdout.flush()
    for launch in range(starts - args.runs):
        order = rotation[launch % len(rotation):] + rotation[:launch % len(rotation)]
        for name in order:
            first[name].append(MeasureStart(writer if name == RAW_WRITER else argv[name], expected.get(name, expected[OURS]),
                                            launcher))

    jobs = PatternJob(args.pattern_job_bench, args.runs)
    settle = Median([j["settle_wait_ms"] for j in jobs])
    roads = [MeasureRoad(argv[OURS], args.printer, settle, launcher) for _ in range(args.runs)]

    def Of(name, key):
        return [r[key] for r in full[name]]

    def Per(name, key, sub):
        return [r[key][sub] for r in full[name]]

    tab_mean = {name: [statistics.mean(r["tab_bytes"]) for r in full[name]] for name in names}
    tab_floor = [statistics.mean(r["tab_floor"]) for r in full[OURS]]
    flood_ms = {name: Per(name, "flood", "ms") for name in names}
    flood_bytes = {name: Per(name, "flood", "bytes") for name in names}

    rows = []
    blank = ["-"] * (len(names) - 1)

    def Row(label, values, ratio=None, target="", limit=None, floor=None, floor_is=""):
        """values: name -> list; ratio: the pairs' ratios; limit: the target
        the ratios must meet; floor: its values, floor_is: what it is."""
        cells = [Fmt(Median(values[n])) if n in values and values[n] else "-" for n in names]
        cells.append(Fmt(Median(floor)) if floor else "")
        verdict = Verdict(ratio, limit) if limit is not None and ratio is not None else None
        rows.append((label, *cells, floor_is, RatioText(ratio) if ratio is not None else "", target, verdict))

    def Text(label, cells, floor="", floor_is="", target="", verdict=None):
        rows.append((label, *cells, floor, floor_is, "", target, verdict))

    RAW_WRITTEN = "raw writer, same bytes"
    CELLS_ONCE = "the cells written once"
    PEERS_ONLY = "none: the peers"
    Row(f"first complete screen (ms, {starts} launches)", first,
        Ratios(first[OURS], first["dialog"]), "<= 1.0 x dialog", 1.0, first[RAW_WRITER], RAW_WRITTEN)
    Row("  against whiptail", {}, Ratios(first[OURS], first["whiptail"]), "<= 1.0 x whiptail", 1.0,
        floor_is=RAW_WRITTEN)
    Row("  against the raw writer of the same bytes (floor)", {}, Ratios(first[OURS], first[RAW_WRITER]),
        floor_is=RAW_WRITTEN)
    if STATIC in names:
        Row("  against the C++ runtime linked in", {}, Ratios(first[OURS], first[STATIC]),
            floor_is="the runtime linked in")
    first_bytes = {n: Of(n, "first_bytes") for n in names}
    first_floor = Of(OURS, "first_floor")
    Row("bytes until the first screen is complete", first_bytes,
        Ratios(first_bytes[OURS], first_floor), "<= 1.1 x floor", 1.1, first_floor, CELLS_ONCE)
    Row("  bytes written until quiet", {n: Of(n, "quiet_bytes") for n in names}, floor=first_floor,
        floor_is=CELLS_ONCE)
    peak = {n: Of(n, "peak_kib") for n in names}
    Row("peak resident memory, VmHWM (KiB)", peak, Ratios(peak[OURS], peak["dialog"]), "<= 1.0 x dialog", 1.0,
        floor_is=PEERS_ONLY)
    Row("  against whiptail", {}, Ratios(peak[OURS], peak["whiptail"]), "<= 1.0 x whiptail", 1.0,
        floor_is=PEERS_ONLY)
    if STATIC in names:
        Row("  against the C++ runtime linked in", {}, Ratios(peak[OURS], peak[STATIC]),
            floor_is="the runtime linked in")
    Row("  of it anonymous at the end, RssAnon (KiB)", {n: Of(n, "anon_kib") for n in names}, floor_is=PEERS_ONLY)
    idle_ns = {n: [v / 1e6 for v in Per(n, "idle", "ns")] for n in names}
    idle_quiet = all(r["idle"]["ticks"] == 0 and r["idle"]["wakeups"] == 0 and r["idle"]["bytes"] == 0
                     for r in full[OURS])
    Text(f"CPU over {IDLE:.0f} s idle (ms)", [f"{Median(idle_ns[n]):.3f}" for n in names], "0",
         "nothing: no work to do", "none", "met" if idle_quiet else "MISSED")
    Text("  clock ticks / wakeups / bytes",
         [" / ".join(Fmt(Median(Per(n, "idle", k))) for k in ("ticks", "wakeups", "bytes")) for n in names],
         "0 / 0 / 0", "nothing: no work to do")
    Row("bytes per Tab, over the first screen's Tab cycle", tab_mean,
        Ratios(tab_mean[OURS], tab_floor), "<= 1.1 x floor", 1.1, tab_floor, "the changed cells written once")
    Text("  the cycle: bytes of each Tab (last run)",
         ["/".join(map(str, full[n][-1]["tab_bytes"])) + ("" if full[n][-1]["tab_closed"] else " (open)")
          for n in names], "/".join(map(str, full[OURS][-1]["tab_floor"])), "the changed cells written once")
    RAW_READ = "raw reader, same bytes"
    Row(f"{FLOOD:,} Tabs typed ahead: time (ms)", flood_ms,
        Ratios(flood_ms[OURS], flood_ms["whiptail"]), "<= 1.0 x whiptail", 1.0, flood_floor, RAW_READ)
    Row("  against the raw reader of the same bytes (floor)", {}, Ratios(flood_ms[OURS], flood_floor),
        "<= 3.0 x floor", 3.0, floor_is=RAW_READ)
    Row("  against dialog", {}, Ratios(flood_ms[OURS], flood_ms["dialog"]), floor_is=RAW_READ)
    Row("  terminal bytes", flood_bytes, Ratios(flood_bytes[OURS], flood_bytes["whiptail"]),
        floor_is=PEERS_ONLY)
    Text("  ends on the screen that many Tabs lead to",
         ["yes" if all(r["flood"]["ends_right"] for r in full[n]) else
          ("-" if any(r["flood"]["ends_right"] is None for r in full[n]) else "NO") for n in names],
         floor_is="the Tab cycle's screen")
    Row("monochrome road typed ahead: beyond the settle wait (ms)", {OURS: [r["beyond_ms"] for r in roads]},
        floor_is="the settle wait, taken out")
    Text("  terminal bytes / bytes printed", [f"{Fmt(Median([r['bytes'] for r in roads]))} / "
                                              f"{Fmt(Median([r['printed'] for r in roads]))}", *blank],
         floor_is="none")
    for label, key, limit in (("pattern job, first, beyond settle wait (ms)", "first_beyond_wait_ms", 20),
                              ("  first job, wait that returns at once (ms)", "first_no_wait_ms", 20),
                              ("  later job (ms)", "later_ms", 20)):
        value = Median([j[key] for j in jobs])
        Text(label, [f"{value:.2f}", *blank], floor_is="the settle wait, taken out", target=f"< {limit}",
             verdict="met" if value < limit else "MISSED")
    Text("  settle wait taken out (ms)", [f"{settle:.2f}", *blank], floor_is="(the floor of the rows above)")

    headers = (f"median of {args.runs} runs, unless said", *names, "floor", "floor is", "ratio [spread]", "target",
               "")
    table = [headers] + [(*r[:-1], r[-1] or "") for r in rows]
    widths = [max(len(row[i]) for row in table) for i in range(len(headers))]
    print()
    for i, row in enumerate(table):
        print("  ".join(cell.ljust(widths[c]) if c == 0 else cell.rjust(widths[c]) for c, cell in enumerate(row)))
        if i == 0:
            print("  ".join("-" * w for w in widths))
    print(f"\nratio = marletcal / the peer or floor named in the target, pair by pair (launch i against launch i): "
          f"median [lowest-highest]; clock ticks are 1/{CLOCK_TICKS} s (utime+stime); CPU ms from "
          f"/proc/PID/schedstat; the road's time is from its keys to the program's end, less the settle wait "
          f"measured in-process")
    missed = [r[0].strip() for r in rows if r[-1] == "MISSED"]
    unclear = [r[0].strip() for r in rows if r[-1] == "spread too wide"]
    print("targets: all met" if not missed and not unclear else
          "targets missed: " + ("; ".join(missed) or "none") +
          ("; no verdict (spread): " + "; ".join(unclear) if unclear else ""))
    return 1 if missed and args.strict else 0


if __name__ == "__main__":
    sys.exit(main())
