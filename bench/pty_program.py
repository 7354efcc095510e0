"""A full-screen program on a pseudo-terminal of its own, with the bytes it
writes recorded with their arrival times and fed to a terminal-state model
(pyte), and its process figures read from /proc.

The model compares colours exactly: the bright colours (SGR 90-97 and
100-107) are colours of their own, not the dark ones with bold, and every
colour is named by its palette index however it was set."""

import fcntl
import os
import select
import signal
import struct
import termios
import time

import pyte
import pyte.graphics

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

_NAMED = {name: index for index, name in enumerate(
    ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"])}
_HEX = {}
for _index, _hex in enumerate(pyte.graphics.FG_BG_256):
    _HEX.setdefault(_hex, _index)


def PaletteIndex(colour):
    """A pyte colour as its palette index; 'default' stays a name."""
    if colour in _NAMED:
        return _NAMED[colour]
    return _HEX.get(colour, colour)


class ExactScreen(pyte.Screen):
    """pyte's screen with the bright colours kept apart from the dark ones."""

    def select_graphic_rendition(self, *attrs, **kwargs):
        exact = []
        i = 0
        while i < len(attrs):
            a = attrs[i]
            if a in (38, 48) and i + 1 < len(attrs):  # an extended colour: copied whole
                length = 3 if attrs[i + 1] == 5 else 5
                exact.extend(attrs[i:i + length])
                i += length
                continue
            if 90 <= a <= 97:
                exact.extend([38, 5, a - 90 + 8])
            elif 100 <= a <= 107:
                exact.extend([48, 5, a - 100 + 8])
            else:
                exact.append(a)
            i += 1
        super().select_graphic_rendition(*exact, **kwargs)


def CellKey(char):
    return (char.data, PaletteIndex(char.fg), PaletteIndex(char.bg), char.bold, char.italics,
            char.underscore, char.strikethrough, char.reverse)


class PtyProgram:
    """`launcher`: the program built from bench/launch.c, which forks and
    execs the program and reports its pid and the time just before the fork;
    the program's times count from there."""

    def __init__(self, argv, env, launcher, columns=80, rows=25):
        self.columns = columns
        self.rows = rows
        master, slave = os.openpty()
        # The size is set before the program starts, so that its first look
        # at the terminal already finds 80 x 25.
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        report, report_end = os.pipe()
        self.launcher = os.posix_spawn(launcher, [launcher, "3", *argv], env, file_actions=[
            (os.POSIX_SPAWN_DUP2, slave, 0), (os.POSIX_SPAWN_DUP2, slave, 1), (os.POSIX_SPAWN_DUP2, slave, 2),
            (os.POSIX_SPAWN_DUP2, report_end, 3)])
        os.close(report_end)
        with os.fdopen(report) as line:
            fields = line.read().split()
        if len(fields) != 2:
            raise RuntimeError(f"{launcher} did not start {argv[0]}")
        self.pid = int(fields[0])
        self.start = int(fields[1]) / 1e9
        self.slave_name = os.ttyname(slave)
        os.close(slave)
        self.argv = argv
        self.master = master
        self.chunks = []  # (seconds since start, bytes)
        self.ended = None  # wait4 result of the launcher, which ends as the program did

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

    def WriteAll(self, data):
        """Writes all of `data` as fast as the program takes it, reading what
        it writes meanwhile (so that neither side blocks the other); returns
        the time the last byte was written."""
        view = memoryview(data)
        flags = fcntl.fcntl(self.master, fcntl.F_GETFL)
        fcntl.fcntl(self.master, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        try:
            while view:
                readable, writable, _ = select.select([self.master], [self.master], [], 5)
                if not readable and not writable:
                    raise RuntimeError(f"{self.argv[0]} takes no more input")
                if readable:
                    self._ReadChunk()
                if writable:
                    try:
                        view = view[os.write(self.master, view):]
                    except BlockingIOError:
                        pass
        finally:
            fcntl.fcntl(self.master, fcntl.F_SETFL, flags)
        return time.monotonic() - self.start

    def _ReadChunk(self):
        try:
            data = os.read(self.master, 65536)
        except (OSError, BlockingIOError):
            return False
        if not data:
            return False
        self.chunks.append((time.monotonic() - self.start, data))
        return True

    def InputQueued(self):
        """Bytes typed at the program's terminal that it has not read yet."""
        fd = os.open(self.slave_name, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]
        finally:
            os.close(fd)

    # read, poll, select, epoll_wait, pselect6, ppoll, epoll_pwait (x86-64)
    _WAITING_CALLS = {0, 7, 23, 232, 270, 271, 281}

    def WaitsForInput(self):
        """Asleep reading its terminal, or in poll or select: done with all
        it had (not blocked writing, say)."""
        with open(f"/proc/{self.pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        try:
            with open(f"/proc/{self.pid}/syscall") as f:
                call = f.read().split()
        except OSError:
            return False
        if state != "S" or not call or not call[0].isdigit():
            return False
        number = int(call[0])
        return number in self._WAITING_CALLS and (number != 0 or int(call[1], 16) == 0)

    def ReadUntilDone(self, timeout):
        """Reads until the program has taken every typed byte and waits for
        more (or `timeout` passed); returns the time it was seen so, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.001)
            if ready and self._ReadChunk():
                continue
            if self.InputQueued() == 0 and self.WaitsForInput():
                return time.monotonic() - self.start
        return None

    def ReadUntilExit(self, timeout):
        """Reads until the program has ended (or `timeout` passed); returns
        the time it was seen ended, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.01)
            if ready and self._ReadChunk():
                continue
            pid, status, usage = os.wait4(self.launcher, os.WNOHANG)
            if pid:
                while self._ReadChunk():
                    pass
                self.ended = (pid, status, usage)
                os.close(self.master)
                return time.monotonic() - self.start
        return None

    # The screen ---------------------------------------------------------------

    def NewScreen(self):
        screen = ExactScreen(self.columns, self.rows)
        return screen, pyte.ByteStream(screen)

    @staticmethod
    def Cells(screen):
        """Every cell's character and attributes; the cursor is left out."""
        return tuple(
            tuple(CellKey(screen.buffer[y][x]) for x in range(screen.columns)) for y in range(screen.lines))

    def FirstCompleteScreen(self, chunks):
        """The arrival time of the chunk after which the screen first looks as
        it does once the output has gone quiet, with that final screen's text,
        the bytes written up to that chunk and the final cells."""
        screen, stream = self.NewScreen()
        for _, data in chunks:
            stream.feed(data)
        final = self.Cells(screen)
        text = list(screen.display)
        screen, stream = self.NewScreen()
        written = 0
        for at, data in chunks:
            stream.feed(data)
            written += len(data)
            if self.Cells(screen) == final:
                return at, text, written, final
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
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            deadline = time.monotonic() + 2
            while True:
                self.ReadUntilQuiet(0.02, 0.05)
                pid, status, usage = os.wait4(self.launcher, os.WNOHANG)
                if pid:
                    self.ended = (pid, status, usage)
                    break
                if time.monotonic() >= deadline:
                    for stuck in (self.pid, self.launcher):
                        try:
                            os.kill(stuck, signal.SIGKILL)
                        except ProcessLookupError:
                            pass
                    self.ended = os.wait4(self.launcher, 0)
                    break
            os.close(self.master)
        return self.ended
