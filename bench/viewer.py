#!/usr/bin/env python3
"""What a user of quilo feels, side by side with less on the same file in
the same run, each on a pseudo-terminal of 80 x 25 that answers no query:

  - start to first frame: from starting the program to the moment the first
    line of the file (or, for the menu run, the status line) has arrived;
  - bytes sent to the terminal for PgDn and for one line down in a full
    window;
  - processor time used while a help window sits idle.

Usage: bench/viewer.py [build directory] [runs, 30 unless given]
Reports; asserts nothing. bench/run measures all of this and more.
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

# The keys as each program takes them: quilo reads the terminal's PgDn and
# Down sequences; less, which puts the terminal's keypad in application
# mode, pages with a blank and goes down a line with j.
KEYS = {
    "quilo": {"PgDn": b"\x1b[6~", "Down": b"\x1b[B"},
    "less": {"PgDn": b" ", "Down": b"j"},
}


def median_ms(values):
    values = [v for v in values if v is not None]
    return f"{statistics.median(values) * 1000:.1f} ms" if values else "no frame"


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    quilo = os.path.realpath(os.path.join(build, "viewer", "quilo"))
    demo = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "demo"))
    less = shutil.which("less")
    if not os.access(quilo, os.X_OK):
        sys.exit(f"build quilo first: {quilo}")

    work = tempfile.mkdtemp(prefix="quilo-bench-")
    lines = sample.write(work)
    env = environment(work)
    first = lines[0].encode()
    viewers = [Program("quilo /FBENCH", [quilo, "/F" + sample.HELP_NAME], work, first, env, answer=None)]
    if less:
        viewers.append(Program("less bench.txt", [less, sample.TEXT_NAME], work, first, env, answer=None))
    print(f"{len(lines)} lines of up to 66 characters; {runs} runs each; medians")

    # The programs take turns, run after run, so that a slower or faster
    # moment of the machine falls on all of them alike.
    print("\nstart to first frame")
    starts = viewers + [Program("quilo /PQUILO (demo menu)", [quilo, "/PQUILO"], demo,
                                b"To activate Help Menu", env, answer=None)]
    times = {program.name: [] for program in starts}
    for _ in range(runs):
        for program in starts:
            times[program.name].append(measure.first_frame(program))
    for program in starts:
        print(f"  {program.name:28} {median_ms(times[program.name])}")

    print("\nbytes sent to the terminal for one key in a full window")
    for key_name in ("PgDn", "Down"):
        for program in viewers:
            terminal = program.open()
            sent = measure.key_bytes(terminal, KEYS[program.name.split()[0]][key_name])[0] if terminal else None
            if terminal:
                program.close(terminal)
            print(f"  {key_name:5} {program.name:22} {sent if sent is not None else 'no frame'}")

    print("\nprocessor time while idle for 10 seconds")
    for program in viewers:
        terminal = program.open()
        if terminal is None:
            print(f"  {program.name:28} no frame")
            continue
        share = measure.idle_percent([terminal], 10.0)[0][0]
        program.close(terminal)
        print(f"  {program.name:28} {share:.2f} % of a core")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
