"""The print path rows: the monochrome pattern job (as a later job: the bytes
of the first job's burst after the settle wait) to a FIFO read by cat and to
a raw printer on loopback, each against its floor sending the same bytes
(cat FILE > FIFO, nc -N 127.0.0.1 PORT < FILE; spawn to exit), pair by pair,
and beside them the same bytes written in-process as cat and nc write them;
and the system calls of one job alone, counted by strace between the bench's
two marker calls.

    print_path_bench.py PRINT_PATH_BENCH [--runs N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from run_bench import RatioText, Verdict

RATIO_LIMIT = 2.0
CALLS_PER_KIB_LIMIT = 4.0


def Runs(bench, runs):
    out = subprocess.run([bench, str(runs)], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        rows.append({k: float(v) for k, v in (pair.split("=") for pair in line.split())})
    return rows


def CallsOfOneJob(bench, kind):
    """The system calls of the job's own thread between the markers; None
    without strace."""
    if shutil.which("strace") is None:
        return None
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "trace")
        subprocess.run(["strace", "-o", log, bench, "--count", kind], check=True, capture_output=True)
        with open(log) as trace:
            lines = trace.read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("close(-77)"))
    end = next(i for i, l in enumerate(lines) if l.startswith("close(-78)"))
    calls = [l for l in lines[start + 1:end] if not l.startswith(("---", "+++"))]
    names = {}
    for call in calls:
        name = call.split("(", 1)[0]
        names[name] = names.get(name, 0) + 1
    return len(calls), names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    runs = Runs(args.bench, args.runs)
    kib = runs[0]["job_bytes"] / 1024
    rows = []
    notes = []
    for kind, floor_key, floor_name in (("fifo", "fifo_cat_ms", "cat FILE > FIFO"),
                                        ("socket", "socket_nc_ms", "nc -N 127.0.0.1 PORT < FILE")):
        ours = [r[f"{kind}_job_ms"] for r in runs]
        floor = [r[floor_key] for r in runs]
        ratios = [a / b for a, b in zip(ours, floor)]
        rows.append((f"pattern job to a {'FIFO read by cat' if kind == 'fifo' else 'socket listener'} (ms)",
                     f"{statistics.median(ours):.3f}", f"{statistics.median(floor):.3f} ({floor_name})",
                     RatioText(ratios),
                     f"<= {RATIO_LIMIT:.1f} x floor", Verdict(ratios, RATIO_LIMIT)))
        raw = [r[f"{kind}_raw_ms"] for r in runs]
        raw_ratios = [a / b for a, b in zip(ours, raw)]
        rows.append(("  against the same bytes written in-process as it writes them", "",
                     f"{statistics.median(raw):.3f}",
                     RatioText(raw_ratios), "", ""))
        counted = CallsOfOneJob(args.bench, kind)
        if counted is None:
            rows.append(("  system calls of one job", "no strace", "", "", "", ""))
            continue
        calls, names = counted
        per_kib = calls / kib
        rows.append((f"  system calls of one job ({runs[0]['job_bytes']:.0f} bytes)", f"{calls}",
                     "", f"{per_kib:.1f} per KiB", f"<= {CALLS_PER_KIB_LIMIT:.0f} per KiB",
                     "met" if per_kib <= CALLS_PER_KIB_LIMIT else "MISSED"))
        notes.append(f"system calls of the {kind} job: " +
                     ", ".join(f"{n} {c}" for n, c in sorted(names.items(), key=lambda i: -i[1])))
    headers = (f"print path, median of {args.runs} runs", "marletcal", "floor", "ratio [spread]", "target", "")
    table = [headers] + rows
    widths = [max(len(r[i]) for r in table) for i in range(len(headers))]
    for i, row in enumerate(table):
        print("  ".join(c.rjust(widths[j]) if j else c.ljust(widths[j]) for j, c in enumerate(row)).rstrip())
        if i == 0:
            print("  ".join("-" * w for w in widths))
    for note in notes:
        print(note)
    print("ratio = marletcal's job (open to close, in-process) / its floor (spawn to exit), run i against run i")
    missed = [r[0].strip() for r in rows if r[-1] == "MISSED"]
    print("print path targets: all met" if not missed else "print path targets missed: " + "; ".join(missed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
