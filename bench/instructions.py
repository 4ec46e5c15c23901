"""Instructions, counted by valgrind's callgrind: to the first frame (the
start, the first frame and the quiet after it, when the terminal's answers
have come), per line down and per page down, for quilo and each peer that
is one process (man is several). The program runs under callgrind on the
same pseudo-terminal as in the rest of the run; callgrind_control dumps the
counts at each step, and each dump holds what ran since the one before.
"""
import glob
import os
import shutil
import subprocess
import tempfile
import time

from measure import Program
from phases import DOWN_PRESSES, PGDN_PRESSES

# Under callgrind a program runs some fifty times slower: a longer quiet
# ends an answer.
QUIET = 1.0
ONE_PROCESS = ("quilo", "less", "info", "pinfo", "most")


def available():
    return shutil.which("valgrind") is not None and shutil.which("callgrind_control") is not None


def _dumped(folder):
    """The instructions of each dump so far, in order."""
    counts = []
    for path in sorted(glob.glob(os.path.join(folder, "out.*")), key=lambda p: int(p.rsplit(".", 1)[1])):
        with open(path) as dump:
            for line in dump:
                if line.startswith("summary:") or line.startswith("totals:"):
                    counts.append(int(line.split()[1]))
                    break
    return counts


def _dump(pid, folder, expected):
    """Asks for a dump and waits until it is written: out.PID.N is the
    N-th."""
    try:
        subprocess.run(["callgrind_control", "-d", str(pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=30)
    except subprocess.TimeoutExpired:
        return
    for _ in range(200):
        if len(_dumped(folder)) >= expected:
            return
        time.sleep(0.05)


def counted(program, keys):
    """(to the first frame, per line down, per page down) for a Program and
    its keys, or None when its frame never came."""
    folder = tempfile.mkdtemp(prefix="quilo-callgrind-")
    try:
        argv = ["valgrind", "--tool=callgrind", "--quiet",
                f"--callgrind-out-file={os.path.join(folder, 'out.%p')}", "--dump-instr=no"] + program.argv
        argv[0] = shutil.which("valgrind")
        terminal = Program(program.name, argv, program.cwd, program.marker, program.env, program.answer).open()
        if terminal is None:
            return None
        figures = []
        pid = terminal.pid  # valgrind runs the program in its own process
        for presses, key in ((None, None), (DOWN_PRESSES, keys["down"]), (PGDN_PRESSES, keys["pgdn"])):
            if key is not None:
                for _ in range(presses):
                    terminal.send(key)
                    terminal.quiet(QUIET)
            _dump(pid, folder, len(figures) + 1)
            counts = _dumped(folder)
            if len(counts) <= len(figures):
                break
            figures.append(counts[len(figures)] / (presses or 1))
        terminal.close()
        return tuple(figures) if len(figures) == 3 else None
    finally:
        shutil.rmtree(folder)


def measure_all(found, key_sets, results):
    """One run under callgrind of each program that is there: the counts
    hardly change from run to run. Gives a line for each left out."""
    words = []
    for name in ONE_PROCESS:
        if name not in found:
            continue
        # Run by root, pinfo goes on as the user nobody, whose process
        # callgrind_control cannot ask for a dump.
        if name == "pinfo" and os.geteuid() == 0:
            words.append("No instructions for pinfo: run by root, it runs as the user nobody, out of "
                         "callgrind_control's reach.")
            continue
        figures = counted(found[name], key_sets[name])
        if figures is None:
            words.append(f"No instructions for {name}: its counts did not come.")
            continue
        for figure, value in zip(("instr frame", "instr down", "instr pgdn"), figures):
            results.add(figure, name, value)
    return words
