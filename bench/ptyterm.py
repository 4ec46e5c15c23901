"""A program on a pseudo-terminal whose other end the benchmark plays.

The program is started with posix_spawn (a vfork and an exec, no copy of
this interpreter), in a session of its own whose controlling terminal is
the pseudo-terminal: the programs open /dev/tty. Its clock starts just
before the spawn, so that start-up figures hold as little of Python as can
be.
"""
import fcntl
import os
import select
import signal
import struct
import termios
import time

# What xterm answers to the device-attributes query (CSI c): no kitty
# keyboard reply comes before it, so the program stays on legacy keys.
XTERM_ANSWER = b"\x1b[?62;22c"
DEVICE_ATTRIBUTES = b"\x1b[c"


def environment(home, colourterm=None):
    """The same small environment for every program, so that a LESS or
    COLORTERM of the user's shell changes no figure."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color",
           "HOME": home, "LESSHISTFILE": "-", "PAGER": "less", "MANPAGER": "less"}
    if colourterm:
        env["COLORTERM"] = colourterm
    return env


def _inherited_fds():
    """Our open descriptors past 2 that an exec would keep: the child must
    hold no end of anyone's pipe."""
    fds = []
    for name in os.listdir("/proc/self/fd"):
        fd = int(name)
        if fd > 2:
            try:
                if os.get_inheritable(fd):
                    fds.append(fd)
            except OSError:
                pass  # the descriptor listdir itself had open
    return fds


class Terminal:
    """A program on the slave side of a pseudo-terminal of rows x columns.

    answer: the bytes sent back for each device-attributes query, as a real
    terminal does; None plays a terminal that answers nothing."""

    def __init__(self, argv, cwd, env, answer=XTERM_ANSWER, rows=25, columns=80):
        self.master, slave = os.openpty()
        self.resize(rows, columns, slave)
        slave_name = os.ttyname(slave)
        os.close(slave)
        self.answer = answer
        self.output = b""
        actions = [(os.POSIX_SPAWN_CLOSE, fd) for fd in _inherited_fds()]
        actions += [(os.POSIX_SPAWN_OPEN, 0, slave_name, os.O_RDWR, 0),
                    (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        here = os.getcwd()
        os.chdir(cwd)  # posix_spawn takes no directory: the child inherits ours
        try:
            self.started = time.perf_counter()
            # setsid comes before the file actions, so the open of the
            # slave makes it the session's controlling terminal.
            self.pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True)
        finally:
            os.chdir(here)
        self.peak_kb = 0
        self.last = None

    def _take(self, timeout):
        """One read of what has come within the timeout (b"" if nothing, None
        once the program has closed the terminal); queries answered."""
        ready, _, _ = select.select([self.master], [], [], max(timeout, 0))
        if not ready:
            return b""
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return None
        if self.answer is not None:
            for _ in range(chunk.count(DEVICE_ATTRIBUTES)):
                os.write(self.master, self.answer)
        self.output += chunk
        return chunk

    def wait_for(self, marker, limit=10.0, watch=False):
        """Seconds from the spawn until the marker has arrived, or None.
        watch: samples the memory of the session's processes meanwhile, to
        catch helpers that end before the frame (man's formatter), at the
        cost of a slower wait."""
        end = time.perf_counter() + limit
        while marker not in self.output:
            left = end - time.perf_counter()
            if left <= 0:
                return None
            if self._take(min(left, 0.001) if watch else left) is None:
                return None
            if watch:
                self.sample_memory()
        return time.perf_counter() - self.started

    def quiet(self, pause=0.3, limit=10.0):
        """Reads until nothing has come for `pause` seconds. Gives the bytes
        and the perf_counter time the first of them came (None if none);
        the time the last came is kept in self.last (None if none)."""
        got, first, self.last = b"", None, None
        end = time.perf_counter() + limit
        while time.perf_counter() < end:
            chunk = self._take(pause)
            if not chunk:
                break
            self.last = time.perf_counter()
            if first is None:
                first = self.last
            got += chunk
        return got, first

    def read_for(self, seconds):
        """Everything that arrives within the time."""
        end = time.perf_counter() + seconds
        got = b""
        while (left := end - time.perf_counter()) > 0:
            chunk = self._take(left)
            if chunk is None:
                break
            got += chunk
        return got

    def drain(self):
        """What has come and waits to be read, without waiting."""
        return self._take(0) or b""

    def send(self, data):
        os.write(self.master, data)

    def resize(self, rows, columns, fd=None):
        """Sets the size; on the master side the program gets a SIGWINCH."""
        fcntl.ioctl(self.master if fd is None else fd, termios.TIOCSWINSZ,
                    struct.pack("HHHH", rows, columns, 0, 0))

    def session(self):
        """The live processes of the program's session: the program and any
        it started (man's pager)."""
        pids = []
        for name in os.listdir("/proc"):
            if name.isdigit():
                try:
                    with open(f"/proc/{name}/stat") as stat:
                        fields = stat.read().rsplit(")", 1)[1].split()
                except OSError:
                    continue
                if int(fields[3]) == self.pid:
                    pids.append(int(name))
        return pids

    def cpu(self):
        """Processor time of the session so far: (clock ticks from
        /proc/PID/stat, nanoseconds from /proc/PID/schedstat)."""
        ticks = nanos = 0
        for pid in self.session():
            try:
                with open(f"/proc/{pid}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                with open(f"/proc/{pid}/schedstat") as sched:
                    nanos += int(sched.read().split()[0])
            except OSError:
                continue
            ticks += int(fields[11]) + int(fields[12])  # utime and stime
        return ticks, nanos

    def status_numbers(self, *fields):
        """The number of each named field of /proc/PID/status, for every
        process of the session; a process that ends meanwhile gives none."""
        for pid in self.session():
            try:
                with open(f"/proc/{pid}/status") as status:
                    lines = [line.split() for line in status]
            except OSError:
                continue
            for words in lines:
                if words and words[0].rstrip(":") in fields:
                    yield int(words[1])

    def switches(self):
        """Context switches of the session so far, voluntary and not: a
        program that blocks until input adds none while nothing happens,
        one that wakes to look adds one at every wake-up."""
        return sum(self.status_numbers("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"))

    def sample_memory(self):
        """Keeps the highest VmHWM (peak resident set since exec) of any
        process of the session. The rusage of a child is no use here: the
        kernel carries the peak of the process before its exec, which is
        this interpreter's, into the child's ru_maxrss."""
        self.peak_kb = max([self.peak_kb, *self.status_numbers("VmHWM")])

    def close(self):
        """Samples the memory, then ends the session: SIGTERM to each of its
        processes, then SIGKILL if the program lingers. The output is read
        meanwhile, so that no write of theirs blocks."""
        self.sample_memory()
        self._signal(signal.SIGTERM)
        end = time.perf_counter() + 5
        while time.perf_counter() < end:
            done, _ = os.waitpid(self.pid, os.WNOHANG)
            if done:
                break
            self._take(0.01)
        else:
            self._signal(signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.master)

    def _signal(self, number):
        for pid in self.session():  # man puts its pager in a group of its own
            try:
                os.kill(pid, number)
            except ProcessLookupError:
                pass
