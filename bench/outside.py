#!/usr/bin/env python3
"""The help set outside the full screen, timed: quilo --html publishing the
demo set, into a new folder and over the site it wrote before; quilo
--search over the demo set beside grep -rn over the same help files (the
ones its menu reaches, as quilo --search names them) for the same text,
letter case ignored; and quilo --print beside cat of those files.

Usage: bench/outside.py [build directory] [--runs N]
Every run has no terminal, its output thrown away; the programs take turns,
in an order that moves on by one each round. Prints medians and the middle
half of the samples, in milliseconds. Reports; asserts nothing.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

import measure
from phases import rotated

HERE = os.path.dirname(os.path.realpath(__file__))
# What the search looks for: a text of the demo set's own, in both letter
# cases (9 lines of 4 of its files hold it).
PATTERN = "pgdn"


def parse():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build", help="the build directory; build unless given")
    parser.add_argument("--runs", type=int, default=200, help="runs of each command; 200 unless given")
    return parser.parse_args()


def searched_files(quilo, demo, env):
    """The help files that quilo --search goes through: every line matches
    the pattern ?, and each line names its file."""
    run = subprocess.run([quilo, "--search=?", "QUILO.PRM"], cwd=demo, env=env, capture_output=True, check=True,
                         text=True, errors="replace")
    names = []
    for line in run.stdout.splitlines():
        name = line.split(":", 1)[0]
        if name not in names:
            names.append(name)
    return names


def measured(build, runs):
    """The table of the figures, in Markdown, with a line before it on what
    was measured and the ratio of the search to grep after it."""
    quilo = os.path.realpath(os.path.join(build, "viewer", "quilo"))
    if not os.access(quilo, os.X_OK):
        sys.exit(f"build it first: {quilo}")
    grep, cat = shutil.which("grep"), shutil.which("cat")
    work = tempfile.mkdtemp(prefix="quilo-outside-")
    here = os.getcwd()
    try:
        demo = os.path.join(work, "demo")
        shutil.copytree(os.path.realpath(os.path.join(HERE, "..", "demo")), demo)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": work, "LC_ALL": "C.UTF-8"}
        files = searched_files(quilo, demo, env)
        menu = os.path.join(demo, "QUILO.PRM")
        site, again = os.path.join(work, "site"), os.path.join(work, "again")
        subprocess.run([quilo, "--html=" + again, menu], cwd=demo, env=env, check=True)
        paths = [os.path.join(demo, name) for name in files]

        # Each command: its argv, and what to do before each run.
        search, grep_search = f"quilo --search={PATTERN}", f"grep -rni {PATTERN}, the same files"
        commands = {
            "quilo --html, a new folder": ([quilo, "--html=" + site, menu], lambda: shutil.rmtree(site, True)),
            "quilo --html, over its earlier site": ([quilo, "--html=" + again, menu], None),
            search: ([quilo, "--search=" + PATTERN, menu], None),
            grep_search: ([grep, "-rni", PATTERN] + paths, None),
            "quilo --print": ([quilo, "--print", menu], None),
            "cat, the same files": ([cat] + paths, None),
        }
        samples = {name: [] for name in commands}
        os.chdir(demo)
        for turn in range(runs):
            for name in rotated(list(commands), turn):
                argv, before = commands[name]
                if before:
                    before()
                samples[name].append(measure.run_seconds(argv, env) * 1000)
        pages = os.listdir(again)
        lines = [f"The demo set: {len(files)} help files, {sum(os.path.getsize(p) for p in paths)} bytes; "
                 f"its site {len(pages)} pages, {sum(os.path.getsize(os.path.join(again, p)) for p in pages)} "
                 f"bytes; {runs} runs each, with no terminal.", "",
                 "| command | median, ms | 25th to 75th percentile, ms |", "|---|---|---|"]
        for name, values in samples.items():
            low, _, high = statistics.quantiles(values, n=4)
            lines.append(f"| {name} | {statistics.median(values):.2f} | {low:.2f} to {high:.2f} |")
        ratio = statistics.median(samples[search]) / statistics.median(samples[grep_search])
        lines += ["", f"quilo --search / grep -rni: {ratio:.2f}"]
        return "\n".join(lines)
    finally:
        os.chdir(here)
        shutil.rmtree(work, ignore_errors=True)


def main():
    args = parse()
    print(measured(args.build, args.runs))


if __name__ == "__main__":
    main()
