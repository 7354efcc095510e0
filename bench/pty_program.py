"""A full-screen program on a pseudo-terminal of its own, with the bytes it
writes recorded with their arrival times and fed to a terminal-state model
(pyte), and its process figures read from /proc."""

import fcntl
import os
import select
import signal
import struct
import termios
import time

import pyte

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class PtyProgram:
    def __init__(self, argv, env, columns=80, rows=25):
        self.columns = columns
        self.rows = rows
        master, slave = os.openpty()
        # The size is set before the program starts, so that its first look
        # at the terminal already finds 80 x 25.
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.start = time.monotonic()
        pid = os.fork()
        if pid == 0:
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.argv = argv
        self.pid = pid
        self.master = master
        self.chunks = []  # (seconds since start, bytes)
        self.ended = None  # wait4 result once reaped

    # Output -----------------------------------------------------------------

    def ReadUntilQuiet(self, quiet, timeout):
        """Reads until nothing came for `quiet` seconds (or `timeout` passed);
        returns the chunks read by this call."""
        first = len(self.chunks)
        deadline = time.monotonic() + timeout
        last = time.monotonic()
        while True:
            now = time.monotonic()
            if now >= deadline or now - last >= quiet:
                break
            ready, _, _ = select.select([self.master], [], [], min(quiet - (now - last), deadline - now))
            if not ready:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:  # the program went away
                break
            if not data:
                break
            last = time.monotonic()
            self.chunks.append((last - self.start, data))
        return self.chunks[first:]

    def Write(self, data):
        os.write(self.master, data)

    # The screen ---------------------------------------------------------------

    def NewScreen(self):
        screen = pyte.Screen(self.columns, self.rows)
        return screen, pyte.ByteStream(screen)

    @staticmethod
    def Cells(screen):
        """Every cell's character and attributes; the cursor is left out."""
        return tuple(
            tuple(tuple(screen.buffer[y][x]) for x in range(screen.columns)) for y in range(screen.lines))

    def FirstCompleteScreen(self, chunks):
        """The arrival time of the chunk after which the screen first looks as
        it does once the output has gone quiet, with that final screen."""
        screen, stream = self.NewScreen()
        for _, data in chunks:
            stream.feed(data)
        final = self.Cells(screen)
        text = list(screen.display)
        screen, stream = self.NewScreen()
        for at, data in chunks:
            stream.feed(data)
            if self.Cells(screen) == final:
                return at, text
        raise RuntimeError("the final screen was never reached")

    # Process figures ------------------------------------------------------------

    def CpuTicks(self):
        """utime + stime, in clock ticks."""
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def CpuNanoseconds(self):
        """Time on a processor from the scheduler's statistics, in ns."""
        with open(f"/proc/{self.pid}/schedstat") as f:
            return int(f.read().split()[0])

    def Status(self, key):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                name, _, value = line.partition(":")
                if name == key:
                    return int(value.split()[0])
        raise KeyError(key)

    def Wakeups(self):
        return self.Status("voluntary_ctxt_switches") + self.Status("nonvoluntary_ctxt_switches")

    # The end --------------------------------------------------------------------

    def End(self):
        """SIGTERM, then SIGKILL if it is still there after 2 s; returns
        wait4's (pid, status, rusage)."""
        if self.ended is None:
            os.kill(self.pid, signal.SIGTERM)
            deadline = time.monotonic() + 2
            while True:
                self.ReadUntilQuiet(0.02, 0.05)
                pid, status, usage = os.wait4(self.pid, os.WNOHANG)
                if pid:
                    self.ended = (pid, status, usage)
                    break
                if time.monotonic() >= deadline:
                    os.kill(self.pid, signal.SIGKILL)
                    self.ended = os.wait4(self.pid, 0)
                    break
            os.close(self.master)
        return self.ended
