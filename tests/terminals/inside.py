#!/usr/bin/env python3
"""Runs inside the terminal under test, for tests/terminals/run.

    inside.py WORK -- PROGRAM [ARGUMENT...]

It asks the terminal for its DEC modes (DECRQM) and its cursor's shape
(DECRQSS), draws two magenta marks in the corners for the screenshots to
find the cells by, writes a line for the shell's screen, and waits for the
file WORK/go. Then it runs the program on a pseudo-terminal of its own
between the terminal and the program, passing every byte both ways and
keeping them: WORK/output (what the program wrote, as it comes) and
WORK/input.json (what the terminal sent, with the times). When the program
has ended it asks the modes and the shape again, writes WORK/report.json
and waits for WORK/done, so that the shell's screen can be looked at.
"""
import fcntl
import json
import os
import pty
import select
import signal
import struct
import sys
import termios
import time
import tty

MODES = [1, 7, 25, 1000, 1002, 1003, 1004, 1006, 1036, 1049, 2004]
SHELL_LINE = b"the shell's screen, before the program"


def ask(fd, question, wait=1.0):
    """Sends the question and the device attributes, which every terminal
    answers last; gives what came before that answer."""
    os.write(fd, question + b"\x1b[c")
    got = b""
    end = time.time() + wait
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            got += os.read(fd, 4096)
            at = got.rfind(b"\x1b[?")
            if at >= 0 and got.endswith(b"c"):
                return got[:at]
    return got


def modes_and_shape(fd):
    found = {}
    for mode in MODES:
        answer = ask(fd, b"\x1b[?%d$p" % mode, 0.5).decode("latin1")
        value = None
        marker = "\x1b[?%d;" % mode
        if marker in answer:
            rest = answer.split(marker, 1)[1]
            if "$y" in rest:
                value = rest.split("$y", 1)[0]
        found[str(mode)] = value  # 1 set, 2 reset, 0 not known, None no answer
    shape = ask(fd, b"\x1bP$q q\x1b\\", 0.5).decode("latin1")
    found["shape"] = shape if shape else None
    return found


def size_of(fd):
    return fcntl.ioctl(fd, termios.TIOCGWINSZ, b"\0" * 8)


def main():
    work = sys.argv[1]
    program = sys.argv[sys.argv.index("--") + 1:]
    fd = os.open("/dev/tty", os.O_RDWR)
    cooked = termios.tcgetattr(fd)
    tty.setraw(fd)
    os.write(fd, b"\x1b]2;QUILO-MATRIX\x07")
    before = modes_and_shape(fd)
    rows, columns = struct.unpack("HHHH", size_of(fd))[:2]
    # Magenta, in 24-bit colour (which tmux passes on as the nearest of 256),
    # but under GNU screen, which knows no 24-bit colour: the terminal's own.
    mark = b"\x1b[45m \x1b[0m" if "STY" in os.environ else b"\x1b[48;2;255;0;255m \x1b[0m"
    os.write(fd, b"\x1b[0m\x1b[2J\x1b[H" + mark + b"\x1b[%d;%dH" % (rows, columns) + mark)
    os.write(fd, b"\x1b[3;1H" + SHELL_LINE + b"\x1b[4;1H")
    open(os.path.join(work, "ready"), "w").close()
    while not os.path.exists(os.path.join(work, "go")):
        time.sleep(0.05)
    os.write(fd, b"\x1b[1;1H \x1b[%d;%dH \x1b[4;1H" % (rows, columns))
    termios.tcsetattr(fd, termios.TCSADRAIN, cooked)

    pid, master = pty.fork()
    if pid == 0:
        os.execvp(program[0], program)
    fcntl.ioctl(master, termios.TIOCSWINSZ, size_of(fd))
    signal.signal(signal.SIGWINCH, lambda *_: fcntl.ioctl(master, termios.TIOCSWINSZ, size_of(fd)))
    tty.setraw(fd)
    output = open(os.path.join(work, "output"), "wb")
    typed = []
    start = time.time()
    while True:
        try:
            ready, _, _ = select.select([fd, master], [], [], 0.1)
        except InterruptedError:
            continue
        if master in ready:
            try:
                data = os.read(master, 65536)
            except OSError:
                break
            if not data:
                break
            output.write(data)
            output.flush()
            os.write(fd, data)
        if fd in ready:
            data = os.read(fd, 4096)
            typed.append([round(time.time() - start, 3), data.decode("latin1")])
            os.write(master, data)
    _, status = os.waitpid(pid, 0)
    output.close()
    after = modes_and_shape(fd)
    termios.tcsetattr(fd, termios.TCSADRAIN, cooked)
    report = {"before": before, "after": after, "input": typed, "size": [columns, rows],
              "exit": os.WEXITSTATUS(status) if os.WIFEXITED(status) else -1}
    with open(os.path.join(work, "report.json"), "w") as out:
        json.dump(report, out, indent=1)
    deadline = time.time() + 30
    while not os.path.exists(os.path.join(work, "done")) and time.time() < deadline:
        time.sleep(0.05)


if __name__ == "__main__":
    main()
