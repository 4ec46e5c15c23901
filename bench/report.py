"""The samples of bench/run and the tables made of them, in Markdown so that
they can go into a README as printed.
"""
import os
import platform
import shutil
import statistics
import subprocess

from peers import NAMES as REFERENCES
from phases import DOWN_PRESSES, PGDN_PRESSES

# The ratios are to this one of the references.
RATIO_TO = "less"


class Results:
    """Every sample of every figure, by (figure, program name)."""

    def __init__(self):
        self.samples = {}

    def add(self, figure, name, values):
        values = values if isinstance(values, list) else [values]
        self.samples.setdefault((figure, name), []).extend(v for v in values if v is not None)

    def median(self, figure, name):
        values = self.samples.get((figure, name))
        return statistics.median(values) if values else None

    def quartiles(self, figure, name):
        """The 25th and 75th percentiles, or None below two samples."""
        values = self.samples.get((figure, name), [])
        if len(values) < 2:
            return None
        low, _, high = statistics.quantiles(values, n=4)
        return low, high


# The goals, each (text, test). A test sees the results, the program's
# name, its median in the table's unit and its ratio to less, and tells met
# (True), not met (False), "even" or nothing to judge by (None).
def first_frame_test(results, name, value, ratio):
    """Start to first frame below less's, unless the two are too close to
    tell apart."""
    if ratio is None:
        return None
    return "even" if even(results, "start", name) else ratio < 1


def small_fraction_test(results, name, value, ratio):
    """A key that changes one row against a full repaint of the same program:
    a small fraction, which we take as below a tenth."""
    whole = results.median("repaint", name)
    return None if whole is None else value < whole / 10


FIRST_FRAME = ("below less", first_frame_test)
BYTES = ("at most less", lambda results, name, value, ratio: None if ratio is None else ratio <= 1)
IDLE = ("below 0.5 %", lambda results, name, value, ratio: value < 0.5)
# None while nothing happens, as less: a fraction of one a second is the
# measurement's own noise (a signal, the terminal's resize).
WAKEUPS = ("0, as less", lambda results, name, value, ratio: value < 0.5)
ONE_ROW = ("a small fraction of its repaint", small_fraction_test)
LAST_BYTE = ("at most less", lambda results, name, value, ratio: None if ratio is None else ratio <= 1)
ON_CPU = ("at most 1.5 x less", lambda results, name, value, ratio: None if ratio is None else ratio <= 1.5)


# The programs measured while idle, (row label, program name).
IDLING = [
    ("quilo /FBENCH, a help window open", "quilo"),
    ("quilo /PQUILO, the menu", "menu"),
    ("quiloset, its file prompt", "quiloset"),
    ("quiloset, its main screen", "quiloset-main"),
    ("quiloset blinking in software, its main screen (no blinking cell)", "quiloset-steady-main"),
    ("termcheck", "termcheck"),
    ("a loop that writes the same screen again", "probe")]
# Idle with a blinking cell on the screen, blinking in software: the
# machine wakes at each change of the blink, as it must.
BLINKING = ("quiloset blinking in software, its colour chooser (a blinking cell)", "quiloset-blinking")

# (figure, heading, [(row label, program name, goal or None)])
ROWS = [
    ("start", "start to first frame, ms", [
        ("quilo /FBENCH, a help file", "quilo", FIRST_FRAME),
        ("quilo /FBENCH, a terminal that answers no query", "quilo-silent", None),
        ("quilo /PQUILO, the demo menu", "menu", FIRST_FRAME),
        ("quiloset, its file prompt", "quiloset", None),
        ("termcheck", "termcheck", None)]),
    ("no terminal", "a run with no terminal (the others: --version), ms", [
        ("quilo /V", "quilo /V", None),
        ("quilo /C", "quilo /C", None)]),
    ("idle", "idle, % of a core", [(label, name, IDLE) for label, name in IDLING + [BLINKING]]),
    ("wake-ups", "wake-ups a second while idle (context switches)",
     [(label, name, WAKEUPS) for label, name in IDLING] + [BLINKING + (None,)]),
    ("idle bytes", "bytes sent while idle", [
        ("quilo /FBENCH, a help window open", "quilo", None),
        ("quilo /PQUILO, the menu", "menu", None)]),
    ("frame bytes", "bytes of the first frame, with the set-up", [
        ("quilo /FBENCH", "quilo", None),
        ("quiloset", "quiloset", None),
        ("termcheck", "termcheck", None)]),
    ("repaint", "bytes of a full repaint", [
        ("quilo /FBENCH", "quilo", None),
        ("quilo /FBENCH, truecolor", "quilo-truecolour", None),
        ("quiloset", "quiloset", None),
        ("termcheck", "termcheck", None),
        ("termcheck, truecolor", "termcheck-truecolour", None)]),
    ("pgdn", f"bytes for PgDn (mean of {PGDN_PRESSES})", [
        ("quilo /FBENCH", "quilo", BYTES),
        ("quilo /FBENCH, truecolor", "quilo-truecolour", BYTES)]),
    ("down", f"bytes for one line down (mean of {DOWN_PRESSES})", [
        ("quilo /FBENCH", "quilo", BYTES),
        ("quilo /FBENCH, truecolor", "quilo-truecolour", BYTES),
        ("termcheck, its 17-row window", "termcheck", BYTES),
        ("termcheck, truecolor", "termcheck-truecolour", BYTES)]),
    ("typed", "bytes for a key that changes one row (a letter typed in a line editor)", [
        ("quilo /FBENCH, its search box", "quilo", None),
        ("quilo /FBENCH, truecolor, its search box", "quilo-truecolour", None),
        ("quiloset, its file prompt", "quiloset", ONE_ROW),
        ("termcheck, its status row", "termcheck", ONE_ROW)]),
    ("latency", "key to screen (its first byte), ms", [
        ("quilo /FBENCH, Down and Up", "quilo", None),
        ("termcheck, letters", "termcheck", None)]),
    ("down last", "Down and Up (less: j and k): key to its last byte, ms", [
        ("quilo /FBENCH", "quilo", LAST_BYTE)]),
    ("pgdn last", "PgDn and PgUp (less: a blank and b): key to its last byte, ms", [
        ("quilo /FBENCH", "quilo", LAST_BYTE)]),
    ("down cpu", "Down and Up: on-CPU time per key (schedstat), ms", [
        ("quilo /FBENCH", "quilo", ON_CPU)]),
    ("pgdn cpu", "PgDn and PgUp: on-CPU time per key (schedstat), ms", [
        ("quilo /FBENCH", "quilo", ON_CPU)]),
    ("instr frame", "instructions to the first frame (callgrind), millions", [
        ("quilo /FBENCH", "quilo", None)]),
    ("instr down", "instructions per line down (callgrind), thousands", [
        ("quilo /FBENCH", "quilo", None)]),
    ("instr pgdn", "instructions per page down (callgrind), thousands", [
        ("quilo /FBENCH", "quilo", None)]),
    ("peak", "peak memory (largest VmHWM of the session), MiB", [
        ("quilo /FBENCH", "quilo", None),
        ("quilo /PQUILO, the menu", "menu", None),
        ("quiloset", "quiloset", None),
        ("termcheck", "termcheck", None)]),
]
SCALE = {"start": 1000, "no terminal": 1000, "peak": 1 / 1024, "instr frame": 1e-6, "instr down": 1e-3,
         "instr pgdn": 1e-3}
DIGITS = {"start": 2, "no terminal": 2, "idle": 3, "wake-ups": 1, "latency": 2, "down last": 2, "pgdn last": 2,
          "down cpu": 3, "pgdn cpu": 3, "peak": 1,
          "instr frame": 2}
TIMED = ("start", "no terminal", "idle", "latency", "down last", "pgdn last", "down cpu", "pgdn cpu")


def even(results, figure, name):
    """Whether our samples and less's cannot be told apart: each median lies
    in the middle half of the other's samples."""
    ours, theirs = results.quartiles(figure, name), results.quartiles(figure, "less")
    if ours is None or theirs is None:
        return False
    ours_median, their_median = results.median(figure, name), results.median(figure, "less")
    return theirs[0] <= ours_median <= theirs[1] and ours[0] <= their_median <= ours[1]


def shown(value, figure):
    return value * SCALE.get(figure, 1)


def cell(value, figure):
    return "no figure" if value is None else f"{shown(value, figure):.{DIGITS.get(figure, 0)}f}"


def ratio(ours, theirs):
    return ours / theirs if ours is not None and theirs else None


def table(found, results):
    """Medians, the references' beside them, the ratio to less, and the
    goals."""
    references = [n for n in REFERENCES if n in found]
    ratio_to = RATIO_TO if RATIO_TO in found else None
    head = ["figure", "ours"] + references + ([f"ours / {ratio_to}"] if ratio_to else []) + ["goal"]
    out = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for figure, heading, rows in ROWS:
        # A figure this run did not measure (instructions without --callgrind).
        if all(results.median(figure, n) is None for n in [name for _, name, _ in rows] + references):
            continue
        out.append(f"| **{heading}** |" + " |" * (len(head) - 1))
        theirs = {n: results.median(figure, n) for n in references}
        for label, name, goal in rows:
            ours = results.median(figure, name)
            ratios = [ratio(ours, theirs[ratio_to])] if ratio_to else []
            verdict = ""
            if goal and ours is not None:
                met = goal[1](results, name, shown(ours, figure), ratios[0] if ratios else None)
                verdict = f"{goal[0]}: " + {True: "met", False: "not met", None: "no figure to judge by",
                                            "even": "even with less, within the spread"}[met]
            out.append("| " + " | ".join([label, cell(ours, figure)]
                                         + [cell(theirs[n], figure) for n in references]
                                         + [f"{r:.2f}" if r is not None else "–" for r in ratios]
                                         + [verdict]) + " |")
    return "\n".join(out)


def spread(found, results):
    """The middle half of the timed samples, so that a reader can tell a
    real difference from noise."""
    references = [n for n in REFERENCES if n in found]
    out = ["| timed figure | ours | " + " | ".join(references) + " |",
           "|" + "---|" * (2 + len(references))]

    def middle(figure, name):
        quartiles = results.quartiles(figure, name)
        return "–" if quartiles is None else f"{cell(quartiles[0], figure)} to {cell(quartiles[1], figure)}"

    for figure, heading, rows in ROWS:
        if figure in TIMED:
            for label, name, _ in rows:
                out.append(f"| {heading.split(',')[0]}: {label} | {middle(figure, name)} | "
                           + " | ".join(middle(figure, n) for n in references) + " |")
    return "\n".join(out)


def load():
    with open("/proc/loadavg") as averages:
        return averages.read().split()[0]


def machine():
    """Cores, processor, kernel and the versions of the references."""
    with open("/proc/cpuinfo") as info:
        model = next((line.split(":", 1)[1].strip() for line in info if line.startswith("model name")),
                     "unknown processor")
    versions = []
    for tool in REFERENCES:
        if shutil.which(tool):
            text = subprocess.run([tool, "--version"], capture_output=True, text=True,
                                  stdin=subprocess.DEVNULL).stdout
            versions.append(text.splitlines()[0] if text.strip() else tool)
    return f"{len(os.sched_getaffinity(0))} cores, {model}, Linux {platform.release()}; " + ", ".join(versions)
