"""The measurements, each of one program on one pseudo-terminal, shared by
the benchmark scripts.
"""
import os
import select
import time

from ptyterm import XTERM_ANSWER, Terminal


class Program:
    """How to start a program and see that its first frame has come."""

    def __init__(self, name, argv, cwd, marker, env, answer=XTERM_ANSWER):
        self.name, self.argv, self.cwd, self.marker = name, argv, cwd, marker
        self.env, self.answer = env, answer
        self.peak_kb = 0  # the highest of all its runs

    def open(self):
        """Starts it and waits for its first frame and for the quiet after
        it; None if the frame never came. The start is not timed here, so
        the memory of the session is watched meanwhile."""
        terminal = Terminal(self.argv, self.cwd, self.env, self.answer)
        if terminal.wait_for(self.marker, watch=True) is None:
            self.close(terminal)
            return None
        terminal.quiet()
        return terminal

    def close(self, terminal):
        terminal.close()
        self.peak_kb = max(self.peak_kb, terminal.peak_kb)


def first_frame(program):
    """Seconds from the start to the marker on the terminal, or None."""
    terminal = Terminal(program.argv, program.cwd, program.env, program.answer)
    try:
        return terminal.wait_for(program.marker)
    finally:
        program.close(terminal)


def key_bytes(terminal, key, presses=1, pause=0.1):
    """Bytes sent to the terminal after each of `presses` presses of the key."""
    sizes = []
    for _ in range(presses):
        terminal.send(key)
        got, _ = terminal.quiet(pause)
        sizes.append(len(got))
    return sizes


def repaint_bytes(terminal):
    """Bytes of a full repaint: the terminal goes to 24 rows and back, and
    what comes after the second change is counted."""
    terminal.resize(24, 80)
    terminal.quiet()
    terminal.resize(25, 80)
    got, _ = terminal.quiet()
    return len(got)


def latency_ms(terminal, keys, gap=0.15):
    """Key to screen: milliseconds from writing a key to the first byte of
    what the program sends back, each key after `gap` seconds of quiet, so
    that the program has gone to sleep waiting. Keys go round in turn."""
    return [times[0] for times in key_times(terminal, keys, gap)]


def key_times(terminal, keys, gap=0.15):
    """For each key, as latency_ms sends them: milliseconds from the key to
    the first byte and to the last byte of the answer, and the processor
    time the program's session used meanwhile (from /proc/PID/schedstat,
    read before the key and after the answer's quiet), in milliseconds.
    A key that brought nothing gives nothing."""
    samples = []
    for key in keys:
        terminal.read_for(gap)
        before = terminal.cpu()[1]
        sent = time.perf_counter()
        terminal.send(key)
        _, first = terminal.quiet(0.05)
        if first is not None:
            samples.append(((first - sent) * 1000, (terminal.last - sent) * 1000,
                            (terminal.cpu()[1] - before) / 1e6))
    return samples


def idle_percent(terminals, seconds):
    """Share of one core that each terminal's programs used while nothing
    came from the keyboard for `seconds`, and the bytes each sent meanwhile
    (all read, so that no program blocks on a full terminal). All are
    measured over the same moments. Gives [(percent from schedstat,
    percent from clock ticks, bytes, wake-ups a second)]."""
    switched = [terminal.switches() for terminal in terminals]
    before = [terminal.cpu() for terminal in terminals]
    sent = [0] * len(terminals)
    end = time.perf_counter() + seconds
    while (left := end - time.perf_counter()) > 0:
        ready, _, _ = select.select([t.master for t in terminals], [], [], left)
        for index, terminal in enumerate(terminals):
            if terminal.master in ready:
                sent[index] += len(terminal.drain())
    after = [terminal.cpu() for terminal in terminals]
    wakes = [(terminal.switches() - start) / seconds for terminal, start in zip(terminals, switched)]
    hz = os.sysconf("SC_CLK_TCK")
    return [((a[1] - b[1]) / 1e9 / seconds * 100, (a[0] - b[0]) / hz / seconds * 100, bytes_sent, woke)
            for b, a, bytes_sent, woke in zip(before, after, sent, wakes)]


def run_seconds(argv, env):
    """Wall time of a run with no terminal, output thrown away."""
    actions = [(os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
               (os.POSIX_SPAWN_DUP2, 1, 2)]
    started = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
    os.waitpid(pid, 0)
    return time.perf_counter() - started
