#!/usr/bin/env python3
"""What a user of quilo feels, side by side with less on the same file in
the same run, each on a pseudo-terminal of 80 x 25 that answers no query:

  - start to first frame: from starting the program to the moment the first
    line of the file (or, for the menu run, the status line) has arrived;
  - bytes sent to the terminal for PgDn and for one line down in a full
    window;
  - processor time used while a help window sits idle.

Usage: bench/viewer.py [build directory] [runs, 30 unless given]
Reports; asserts nothing.
"""

import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

# The keys as each program takes them: quilo reads the terminal's PgDn and
# Down sequences; less, which puts the terminal's keypad in application
# mode, pages with a blank and goes down a line with j.
KEYS = {
    "quilo": {"PgDn": b"\x1b[6~", "Down": b"\x1b[B"},
    "less": {"PgDn": b" ", "Down": b"j"},
}


class Terminal:
    """A program on the slave side of a pseudo-terminal of 80 x 25."""

    def __init__(self, argv, cwd):
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color",
               "LESSHISTFILE": "-", "HOME": cwd}
        self.started = time.perf_counter()
        self.process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=slave, stdout=slave,
                                        stderr=slave, start_new_session=True,
                                        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.output = b""

    def read_for(self, seconds):
        """Everything that arrives within the time."""
        end = time.perf_counter() + seconds
        got = b""
        while True:
            left = end - time.perf_counter()
            if left <= 0:
                return got
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    return got
                got += chunk
                self.output += chunk

    def wait_for(self, marker, limit=10.0):
        """Seconds from the start until the marker has arrived, or None."""
        end = time.perf_counter() + limit
        while marker not in self.output:
            left = end - time.perf_counter()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    self.output += os.read(self.master, 65536)
                except OSError:
                    return None
        return time.perf_counter() - self.started

    def quiet(self, pause=0.3):
        """Reads until nothing has come for `pause` seconds; the bytes read."""
        got = b""
        while True:
            chunk = self.read_for(pause)
            if not chunk:
                return got
            got += chunk

    def send(self, data):
        os.write(self.master, data)

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        os.close(self.master)


def Text(count):
    """Lines of prose-like words, each unlike the others, so that a terminal
    that sends only changed cells gains nothing from repeated text."""
    words = ("the help window shows lines of a file framed on the screen and scrolls "
             "them by line page and column while a search finds any text with wildcards "
             "menus open from the bar with alt and hot letters or the mouse").split()
    state = 12345
    lines = []
    for _ in range(count):
        line = ""
        while True:
            state = (state * 1103515245 + 12345) % 2**31
            word = words[state % len(words)]
            if len(line) + len(word) + 1 > 66:
                break
            line = f"{line} {word}" if line else word
        lines.append(line)
    return lines


def median_ms(values):
    values = [v for v in values if v is not None]
    return f"{statistics.median(values) * 1000:.1f} ms" if values else "no frame"


def first_frame(argv, cwd, marker, runs):
    times = []
    for _ in range(runs):
        terminal = Terminal(argv, cwd)
        times.append(terminal.wait_for(marker))
        terminal.close()
    return times


def bytes_per_key(argv, cwd, marker, key):
    terminal = Terminal(argv, cwd)
    try:
        if terminal.wait_for(marker) is None:
            return None
        terminal.quiet()
        terminal.send(key)
        return len(terminal.quiet())
    finally:
        terminal.close()


def idle_cpu(argv, cwd, marker, seconds=10.0):
    terminal = Terminal(argv, cwd)
    try:
        if terminal.wait_for(marker) is None:
            return None
        terminal.quiet()
        before = terminal.cpu_seconds()
        terminal.read_for(seconds)
        return (terminal.cpu_seconds() - before) / seconds * 100
    finally:
        terminal.close()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    quilo = os.path.realpath(os.path.join(build, "viewer", "quilo"))
    demo = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "demo"))
    less = shutil.which("less")
    if not os.access(quilo, os.X_OK):
        sys.exit(f"build quilo first: {quilo}")

    work = tempfile.mkdtemp(prefix="quilo-bench-")
    lines = Text(240)
    with open(os.path.join(work, "BENCH.HLP"), "wb") as help_file:
        help_file.write(("\r\n".join(lines) + "\r\n").encode())
    with open(os.path.join(work, "bench.txt"), "wb") as text_file:
        text_file.write(("\n".join(lines) + "\n").encode())
    first = lines[0].encode()
    single = [quilo, "/FBENCH"]
    viewers = [("quilo /FBENCH", single, work, first)]
    if less:
        viewers.append(("less bench.txt", [less, "bench.txt"], work, first))
    print(f"{len(lines)} lines of up to 66 characters; {runs} runs each; medians")

    # The programs take turns, run after run, so that a slower or faster
    # moment of the machine falls on all of them alike.
    print("\nstart to first frame")
    starts = viewers + [("quilo /PQUILO (demo menu)", [quilo, "/PQUILO"], demo, b"To activate Help Menu")]
    times = {name: [] for name, _, _, _ in starts}
    for _ in range(runs):
        for name, argv, cwd, marker in starts:
            times[name] += first_frame(argv, cwd, marker, 1)
    for name, _, _, _ in starts:
        print(f"  {name:28} {median_ms(times[name])}")

    print("\nbytes sent to the terminal for one key in a full window")
    for key_name in ("PgDn", "Down"):
        for name, argv, cwd, marker in viewers:
            sent = bytes_per_key(argv, cwd, marker, KEYS[name.split()[0]][key_name])
            print(f"  {key_name:5} {name:22} {sent if sent is not None else 'no frame'}")

    print("\nprocessor time while idle for 10 seconds")
    for name, argv, cwd, marker in viewers:
        share = idle_cpu(argv, cwd, marker)
        print(f"  {name:28} {f'{share:.2f} % of a core' if share is not None else 'no frame'}")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
