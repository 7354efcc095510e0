"""The whole program's end with a stuck printer, on every destination.

Each build of the program (one per kind of destination) is started on an
80 x 25 pseudo-terminal and taken through the monochrome road: Marlet 180+,
Calibrate (the pattern prints), -3, Continue (the confirmation prints). Then
the printer is made stuck and Done pressed, which owes it the end command:

  FIFO       its reader stops reading and fills the pipe
  socket     the printer accepts the connection and reads nothing (small
             buffers; the end command, on a connection of its own, still
             fits them), or its connection queue is full, so that the
             connect is never answered
  CUPS       the private scheduler is stopped (SIGSTOP)

The figure is the time from writing the key to the program's end, seen by
wait4 (looked at every 10 ms at most). Then, where the printer is not there at all, the
time from Exit in the not-responding dialog (Tab to it, Enter) to the end.
Prints the median and the worst of each case beside the 2 s target, and the
worst of all.

usage: exit_bench.py PROGRAMS_FILE [--runs N] [--strict]

PROGRAMS_FILE is exit_bench_programs.txt of the bench build: the programs
and the printer each one prints to.
"""

import argparse
import fcntl
import os
import select
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from pty_program import PtyProgram
from run_bench import ENV, UP

TARGET_MS = 2000.0
START_TIMEOUT = 10   # s until the first screen waits for keys
JOB_TIMEOUT = 60     # s for a print job, its settle wait included
EXIT_TIMEOUT = 30    # s for the end; beyond it the case fails
QUIET = 0.3          # s without a printer byte that count as a job's end
PIPE_PAGE = 4096
SMALL_BUFFER = 2048

TO_PATTERN = UP * 3 + b"\r"   # Marlet 180+, Calibrate
TO_CONFIRMATION = b"-3\r"     # the offset, Continue
DONE = b"\r"                  # Done on the confirmation screen
TO_EXIT = b"\t"               # from OK to Exit in the not-responding dialog
EXIT = b"\r"


# Printers -----------------------------------------------------------------------

class FifoPrinter:
    """A FIFO at the program's device path, read by a thread until Stall:
    then the pipe is cut to a page and filled, and nothing reads it again. The
    reader holds the FIFO for reading and writing, so the program's open
    always finds a reader."""

    def __init__(self, path):
        if os.path.lexists(path):
            os.unlink(path)
        os.mkfifo(path, 0o600)
        self.path = path
        self.fd = os.open(path, os.O_RDWR | os.O_NONBLOCK)
        self.received = 0
        self.reading = True
        self.thread = threading.Thread(target=self._Serve, daemon=True)
        self.thread.start()

    def _Take(self):
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return
            if not data:
                return
            self.received += len(data)

    def _Serve(self):
        while self.reading:
            select.select([self.fd], [], [], 0.005)
            if self.reading:
                self._Take()

    def Stall(self):
        self.reading = False
        self.thread.join()
        self._Take()
        fcntl.fcntl(self.fd, fcntl.F_SETPIPE_SZ, PIPE_PAGE)
        try:
            while True:
                os.write(self.fd, b"F" * PIPE_PAGE)
        except BlockingIOError:
            pass

    def Close(self):
        if self.reading:
            self.reading = False
            self.thread.join()
        os.close(self.fd)
        os.unlink(self.path)


class SocketPrinter:
    """A raw printer on 127.0.0.1 with small buffers: takes one connection
    after another and reads each to its end, until it is told to go stuck:
    'silent' accepts and reads nothing, 'unanswered' accepts no more and
    fills its connection queue so that a connect is never answered."""

    def __init__(self, port=0):
        self.server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, SMALL_BUFFER)
        self.server.bind(("127.0.0.1", port))
        self.server.listen(8)
        self.port = self.server.getsockname()[1]
        self.mode = "reading"
        self.received = 0
        self.connections = 0
        self.open = []
        self.waiting = []
        self.stop = False
        self.thread = threading.Thread(target=self._Serve, daemon=True)
        self.thread.start()

    def _Serve(self):
        while not self.stop:
            watched = [] if self.mode == "unanswered" else [self.server]
            if self.mode == "reading":
                watched += self.open
            ready, _, _ = select.select(watched, [], [], 0.005)
            for s in ready:
                if s is self.server:
                    connection, _ = self.server.accept()
                    self.connections += 1
                    self.open.append(connection)
                    continue
                data = s.recv(65536)
                self.received += len(data)
                if not data:
                    self.open.remove(s)
                    s.close()

    def Stall(self, mode):
        self.mode = mode
        self.connections_at_stall = self.connections
        if mode == "unanswered":
            time.sleep(0.02)  # the thread has stopped accepting
            self.server.listen(0)
            for _ in range(3):
                client = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                client.setblocking(False)
                try:
                    client.connect(("127.0.0.1", self.port))
                except (BlockingIOError, InterruptedError):
                    pass
                self.waiting.append(client)
            time.sleep(0.05)

    def Close(self):
        self.stop = True
        self.thread.join()
        for s in self.open + self.waiting:
            s.close()
        self.server.close()


class CupsPrinter:
    """A private scheduler (cups_scheduler_host) with a raw queue on a
    SocketPrinter; Stall stops the scheduler with SIGSTOP."""

    def __init__(self, host, queue):
        self.printer = SocketPrinter()
        self.host = subprocess.Popen([host, queue, f"socket://127.0.0.1:{self.printer.port}"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.host.stdout.readline().split()
        if len(line) != 2:
            self.host.wait()
            self.printer.Close()
            raise RuntimeError("the private scheduler did not start")
        self.socket, self.pid = line[0], int(line[1])
        self.stopped = False

    @property
    def received(self):
        return self.printer.received

    def Stall(self):
        os.kill(self.pid, signal.SIGSTOP)
        self.stopped = True

    def Close(self):
        if self.stopped:
            os.kill(self.pid, signal.SIGCONT)
        self.host.stdin.close()
        self.host.wait()
        self.printer.Close()


# Runs -----------------------------------------------------------------------------

def Start(program, env, launcher):
    run = PtyProgram([program], env, launcher)
    if run.ReadUntilDone(START_TIMEOUT) is None:
        run.End()
        raise RuntimeError(f"{program}: the first screen never waited for keys")
    return run


def Type(run, keys, what):
    run.Write(keys)
    if run.ReadUntilDone(JOB_TIMEOUT) is None:
        raise RuntimeError(f"{run.argv[0]}: {what} did not end")


def Print(run, keys, printer, what):
    """Types the keys of a print job and waits until the program waits for
    keys again with the printer quiet: a wait for the printer can look like
    a wait for keys."""
    run.Write(keys)
    deadline = time.monotonic() + JOB_TIMEOUT
    while time.monotonic() < deadline:
        before = printer.received
        if run.ReadUntilDone(JOB_TIMEOUT) is None:
            break
        run.ReadUntilQuiet(QUIET, QUIET)
        if printer.received == before and run.ReadUntilDone(1) is not None and printer.received == before:
            return
    raise RuntimeError(f"{run.argv[0]}: {what} did not end")


def TimeToEnd(run, keys, what):
    """Writes the keys; the time (ms) until the program has ended with 0."""
    pressed = time.monotonic() - run.start
    run.Write(keys)
    ended = run.ReadUntilExit(EXIT_TIMEOUT)
    if ended is None:
        raise RuntimeError(f"{run.argv[0]}: still running {EXIT_TIMEOUT} s after {what}")
    status = run.ended[1]
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        raise RuntimeError(f"{run.argv[0]}: ended with status {status} after {what}")
    return (ended - pressed) * 1000


def DoneWithStuckPrinter(program, env, launcher, printer, stall):
    """The road that prints, the printer made stuck by `stall`, then Done."""
    run = Start(program, env, launcher)
    try:
        Print(run, TO_PATTERN, printer, "the pattern job")
        after_pattern = printer.received
        Print(run, TO_CONFIRMATION, printer, "the confirmation job")
        if after_pattern == 0 or printer.received <= after_pattern:
            raise RuntimeError(f"{program}: the road did not print (pattern {after_pattern} B, "
                               f"then {printer.received} B in all)")
        stall()
        return TimeToEnd(run, DONE, "Done")
    finally:
        run.End()


def ExitWithNoPrinter(program, env, launcher):
    """Calibrate with no printer there: the not-responding dialog, then Exit."""
    run = Start(program, env, launcher)
    try:
        Type(run, TO_PATTERN, "the pattern job that finds no printer")
        Type(run, TO_EXIT, "the move to Exit")
        return TimeToEnd(run, EXIT, "Exit")
    finally:
        run.End()


def ReadPrograms(path):
    programs = {}
    with open(path) as f:
        for line in f:
            kind, *rest = line.split()
            programs[kind] = rest
    return programs


def Cases(programs, launcher):
    """(label, one run returning ms) for each case."""
    fifo_program, fifo_path = programs["fifo"]
    socket_program, port = programs["socket"][0], int(programs["socket"][1])
    cups_program, queue = programs["cups"]
    host = programs["scheduler"][0]

    def FifoDone():
        printer = FifoPrinter(fifo_path)
        try:
            return DoneWithStuckPrinter(fifo_program, ENV, launcher, printer, printer.Stall)
        finally:
            printer.Close()

    def SocketDone(mode):
        def Run():
            printer = SocketPrinter(port)
            try:
                took = DoneWithStuckPrinter(socket_program, ENV, launcher, printer, lambda: printer.Stall(mode))
                if mode == "silent" and printer.connections == printer.connections_at_stall:
                    raise RuntimeError(f"{socket_program}: Done ended without a connection for the end command")
                return took
            finally:
                printer.Close()
        return Run

    def CupsDone():
        printer = CupsPrinter(host, queue)
        try:
            return DoneWithStuckPrinter(cups_program, {**ENV, "CUPS_SERVER": printer.socket}, launcher, printer, printer.Stall)
        finally:
            printer.Close()

    def FifoExit():
        if os.path.lexists(fifo_path):
            os.unlink(fifo_path)
        os.mkfifo(fifo_path, 0o600)  # no reader
        try:
            return ExitWithNoPrinter(fifo_program, ENV, launcher)
        finally:
            os.unlink(fifo_path)

    def SocketExit():
        return ExitWithNoPrinter(socket_program, ENV, launcher)  # nothing listens: refused

    def CupsExit():
        with tempfile.TemporaryDirectory() as folder:
            return ExitWithNoPrinter(cups_program, {**ENV, "CUPS_SERVER": os.path.join(folder, "cups.sock")}, launcher)

    return [
        ("Done, FIFO whose reader stopped, pipe full", FifoDone),
        ("Done, socket:// printer that reads nothing more", SocketDone("silent")),
        ("Done, socket:// connect never answered", SocketDone("unanswered")),
        ("Done, cups:QUEUE, scheduler stopped (SIGSTOP)", CupsDone),
        ("Exit in the dialog, FIFO without a reader", FifoExit),
        ("Exit in the dialog, socket:// refused", SocketExit),
        ("Exit in the dialog, cups:QUEUE, no scheduler", CupsExit),
    ]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", help="exit_bench_programs.txt of the bench build")
    parser.add_argument("--launcher", required=True, help="the program built from bench/launch.c")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--strict", action="store_true", help="exit 1 when the target is missed")
    args = parser.parse_args()

    print(f"The program's end with a stuck printer: from the key to the end of the process (ms), "
          f"{args.runs} runs each, 80 x 25 pseudo-terminal")
    print(f"  {'':48} {'median':>8} {'worst':>8}   target")
    sys.stdout.flush()
    worst = (0.0, "")  # of all cases
    for label, once in Cases(ReadPrograms(args.programs), args.launcher):
        times = [once() for _ in range(args.runs)]
        highest = max(times)
        verdict = "met" if highest <= TARGET_MS else "MISSED"
        print(f"  {label:48} {statistics.median(times):8.1f} {highest:8.1f}   <= {TARGET_MS:.0f}  {verdict}")
        sys.stdout.flush()
        worst = max(worst, (highest, label))
    verdict = "met" if worst[0] <= TARGET_MS else "MISSED"
    print(f"  worst exit of all: {worst[0]:.1f} ms ({worst[1]}), target <= {TARGET_MS:.0f}: {verdict}")
    return 1 if verdict != "met" and args.strict else 0


if __name__ == "__main__":
    sys.exit(main())
