#!/usr/bin/env python3
"""Figures of the live terminal, measured on a pseudo-terminal that this
script plays (it answers the device-attributes query as xterm does), side by
side with `less` on the same file in the same run:

  - start to first frame of termcheck;
  - bytes sent for a full repaint, and for a key that changes one row;
  - bytes for scrolling one line in a 17-row window, against `less`;
  - idle processor use of termcheck waiting in its polling loop, and of a
    loop that writes the same screen again at every pass, over 5 s, from
    /proc/PID/stat (and /proc/PID/schedstat for a finer figure);
  - key-to-screen latency of termcheck: from a key written to the terminal
    to the first byte of the frame that shows it.

Benchmarks report; they do not gate anything.
Usage: bench/terminal_bench.py [build directory]
"""
import fcntl
import os
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
TERMCHECK = os.path.join(BUILD, "tests", "termcheck", "termcheck")
PROBE = os.path.join(BUILD, "tests", "pc", "terminal_probe")
ANSWER = b"\x1b[?62;22c"


class Terminal:
    """A program on a pseudo-terminal of 80 x 25 whose other end we are."""

    def __init__(self, argv, colourterm=None, rows=25, columns=80):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        env = {k: v for k, v in os.environ.items() if k != "COLORTERM"}
        env["TERM"] = "xterm-256color"
        if colourterm:
            env["COLORTERM"] = colourterm
        self.started = time.monotonic()
        self.pid = os.fork()
        if self.pid == 0:
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(slave, fd)
            os.closerange(3, 1024)
            os.execve(argv[0], argv, env)
        os.close(slave)
        self.seen = b""

    def read(self, quiet=0.2, limit=5.0, until=None):
        """Reads until `quiet` seconds pass with nothing (or `until` appears);
        gives the bytes and the time the first of them came."""
        got, first = b"", None
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], quiet)
            if not ready:
                break
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if first is None:
                first = time.monotonic()
            got += chunk
            for _ in range(chunk.count(b"\x1b[c")):
                os.write(self.master, ANSWER)
            if until is not None and until in got:
                break
        self.seen += got
        return got, first

    def type(self, data):
        os.write(self.master, data)

    def resize(self, rows, columns):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.read(quiet=0.3)
        os.waitpid(self.pid, 0)
        os.close(self.master)


def cpu_of(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime and stime
    with open(f"/proc/{pid}/schedstat") as f:
        nanos = int(f.read().split()[0])
    return ticks, nanos


def sample_file(directory):
    """A help text of 300 lines: words of every length, lines of 20 to 76
    characters and a blank line now and then, the same in every run."""
    words = ("the window shows one help file at a time and scrolls it with the arrow keys "
             "page keys move by a whole window while home and end go to the first and last "
             "line a search finds the next line that matches the text typed into the box").split()
    state = 12345
    def next_number(n):
        nonlocal state
        state = (state * 1103515245 + 12345) % 2**31
        return state % n
    path = os.path.join(directory, "sample.txt")
    with open(path, "w") as f:
        for _ in range(300):
            if next_number(8) == 0:
                f.write("\n")
                continue
            width, line = 20 + next_number(57), ""
            while len(line) < width:
                line += words[next_number(len(words))] + " "
            f.write(line[:width].rstrip() + "\n")
    return path


def bench_bytes(colourterm, path):
    label = colourterm or "16 colours"
    t = Terminal([TERMCHECK, f"/S:{path}"], colourterm)
    first, _ = t.read()
    t.resize(25, 80)  # the same size: a SIGWINCH, which repaints everything
    t.resize(24, 80)
    t.read()
    t.resize(25, 80)
    repaint, _ = t.read()
    t.type(b"a")  # moves nothing: only the status row changes
    one_row, _ = t.read()
    steps = scroll_steps(t, b"\x1b[B")
    t.end()
    print(f"  [{label}] first frame (with the set-up): {len(first)} bytes")
    print(f"  [{label}] full repaint: {len(repaint)} bytes")
    print(f"  [{label}] a key that changes one row: {len(one_row)} bytes")
    print(f"  [{label}] one line down in the 17-row window (its status line included): "
          f"mean {statistics.mean(steps):.0f} bytes, min {min(steps)}, max {max(steps)} over {len(steps)} lines")


SCROLL_STEPS = 40


def scroll_steps(t, key):
    steps = []
    for _ in range(SCROLL_STEPS):
        t.type(key)
        got, _ = t.read(quiet=0.1)
        steps.append(len(got))
    return steps


def bench_less(path):
    t = Terminal(["/usr/bin/env", "less", "-S", path])
    t.read(quiet=0.5)
    steps = scroll_steps(t, b"j")
    t.type(b"q")
    t.read()
    os.waitpid(t.pid, 0)
    os.close(t.master)
    print(f"  less -S on the same file, one line down: mean {statistics.mean(steps):.0f} bytes, "
          f"min {min(steps)}, max {max(steps)} over {len(steps)} lines")


def bench_start():
    times = []
    for _ in range(20):
        t = Terminal([TERMCHECK])
        _, first = t.read(until=b"Quilo terminal check")
        times.append((first - t.started) * 1000)
        t.end()
    print(f"  start to first frame: median {statistics.median(times):.1f} ms, max {max(times):.1f} ms (20 runs)")


def idle_of(argv, label, keys=b""):
    t = Terminal(argv)
    t.read(quiet=0.5)
    if keys:
        t.type(keys)
        t.read(quiet=0.5)
    ticks0, nanos0 = cpu_of(t.pid)
    time.sleep(5)
    ticks1, nanos1 = cpu_of(t.pid)
    t.end()
    hz = os.sysconf("SC_CLK_TCK")
    print(f"  {label}, idle over 5 s: {(ticks1 - ticks0) / hz / 5 * 100:.2f} % of a core from /proc/PID/stat "
          f"({ticks1 - ticks0} ticks of 1/{hz} s); {(nanos1 - nanos0) / 5e9 * 100:.3f} % from schedstat")


def bench_idle():
    idle_of([TERMCHECK], "termcheck in its polling loop")
    # A loop that writes the same cells again at every pass still idles.
    if os.access(PROBE, os.X_OK):
        idle_of([PROBE, "poll"], "a loop that redraws the same screen", b"r")


def bench_latency():
    t = Terminal([TERMCHECK])
    t.read(quiet=0.5)
    samples = []
    for i in range(60):
        time.sleep(0.15)  # long enough for the machine to be blocked, idle
        t.read(quiet=0.01)
        sent = time.monotonic()
        t.type(b"abcdefghij"[i % 10:i % 10 + 1])
        _, first = t.read(quiet=0.05)
        if first is not None:
            samples.append((first - sent) * 1000)
    t.end()
    samples.sort()
    print(f"  key to screen: median {statistics.median(samples):.2f} ms, "
          f"90th percentile {samples[int(len(samples) * 0.9)]:.2f} ms, max {samples[-1]:.2f} ms "
          f"({len(samples)} keys, each after 150 ms idle)")


def main():
    if not os.access(TERMCHECK, os.X_OK):
        sys.exit(f"build termcheck first: {TERMCHECK}")
    with tempfile.TemporaryDirectory() as directory:
        path = sample_file(directory)
        print("Bytes sent to the terminal:")
        bench_bytes(None, path)
        bench_bytes("truecolor", path)
        bench_less(path)
    print("Time:")
    bench_start()
    bench_latency()
    print("Idle:")
    bench_idle()


if __name__ == "__main__":
    main()
