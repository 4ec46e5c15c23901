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

Benchmarks report; they do not gate anything. bench/run measures all of
this and more.
Usage: bench/terminal_bench.py [build directory]
"""
import os
import shutil
import statistics
import sys
import tempfile

import measure
import sample
from measure import Program
from ptyterm import environment

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
TERMCHECK = os.path.realpath(os.path.join(BUILD, "tests", "termcheck", "termcheck"))
PROBE = os.path.realpath(os.path.join(BUILD, "tests", "pc", "terminal_probe"))
TITLE = b"Quilo terminal check"
SCROLL_STEPS = 40


def spread(steps):
    return f"mean {statistics.mean(steps):.0f} bytes, min {min(steps)}, max {max(steps)} over {len(steps)} lines"


def bench_bytes(colourterm, work, path):
    label = colourterm or "16 colours"
    program = Program("termcheck", [TERMCHECK, f"/S:{path}"], work, TITLE, environment(work, colourterm))
    t = program.open()
    first = len(t.output)
    repaint = measure.repaint_bytes(t)
    one_row = measure.key_bytes(t, b"a")[0]  # moves nothing: only the status row changes
    steps = measure.key_bytes(t, b"\x1b[B", SCROLL_STEPS)
    program.close(t)
    print(f"  [{label}] first frame (with the set-up): {first} bytes")
    print(f"  [{label}] full repaint: {repaint} bytes")
    print(f"  [{label}] a key that changes one row: {one_row} bytes")
    print(f"  [{label}] one line down in the 17-row window (its status line included): {spread(steps)}")


def bench_less(work, path, first_line):
    program = Program("less", [shutil.which("less"), "-S", path], work, first_line, environment(work))
    t = program.open()
    steps = measure.key_bytes(t, b"j", SCROLL_STEPS)
    program.close(t)
    print(f"  less -S on the same file, one line down: {spread(steps)}")


def bench_start(work):
    program = Program("termcheck", [TERMCHECK], work, TITLE, environment(work))
    times = [measure.first_frame(program) * 1000 for _ in range(20)]
    print(f"  start to first frame: median {statistics.median(times):.1f} ms, max {max(times):.1f} ms (20 runs)")


def idle_of(program, label, keys=b""):
    t = program.open()
    if keys:
        t.send(keys)
        t.quiet(0.5)
    [(nanos_share, ticks_share, _)] = measure.idle_percent([t], 5.0)
    program.close(t)
    print(f"  {label}, idle over 5 s: {ticks_share:.2f} % of a core from /proc/PID/stat "
          f"(ticks of 1/{os.sysconf('SC_CLK_TCK')} s); {nanos_share:.3f} % from schedstat")


def bench_idle(work):
    env = environment(work)
    idle_of(Program("termcheck", [TERMCHECK], work, TITLE, env), "termcheck in its polling loop")
    # A loop that writes the same cells again at every pass still idles.
    if os.access(PROBE, os.X_OK):
        idle_of(Program("probe", [PROBE, "poll"], work, b"A", env), "a loop that redraws the same screen", b"r")


def bench_latency(work):
    program = Program("termcheck", [TERMCHECK], work, TITLE, environment(work))
    t = program.open()
    samples = sorted(measure.latency_ms(t, [b"abcdefghij"[i % 10:i % 10 + 1] for i in range(60)]))
    program.close(t)
    print(f"  key to screen: median {statistics.median(samples):.2f} ms, "
          f"90th percentile {samples[int(len(samples) * 0.9)]:.2f} ms, max {samples[-1]:.2f} ms "
          f"({len(samples)} keys, each after 150 ms idle)")


def main():
    if not os.access(TERMCHECK, os.X_OK):
        sys.exit(f"build termcheck first: {TERMCHECK}")
    with tempfile.TemporaryDirectory() as work:
        first_line = sample.write(work)[0].encode()
        path = os.path.join(work, sample.TEXT_NAME)
        print("Bytes sent to the terminal:")
        bench_bytes(None, work, path)
        bench_bytes("truecolor", work, path)
        bench_less(work, path, first_line)
        print("Time:")
        bench_start(work)
        bench_latency(work)
        print("Idle:")
        bench_idle(work)


if __name__ == "__main__":
    main()
