#!/usr/bin/env python3
"""Real-looking text files, each opened with `quilo FILE` in tmux on an
80 x 25 terminal, compared line for line, page after page and sideways to
the end of the longest line, with the text as it should show: UTF-8 text
decoded, each character that code page 437 lacks as its look-alike, every
other file byte for byte as code page 437, each tab taken to the next
multiple of 8 columns. A Latin-1 file is opened a second time with
--encoding=latin1, and the code page 437 file with --encoding=cp437.
Every file is opened in the C.UTF-8 and the C locale, and in en_US.UTF-8
where it is installed or localedef can make it: the look-alikes do not
depend on the locale.

Usage: real_files_e2e.py QUILO FIXTURE_FOLDER
Exit codes: 0 passed, 1 failed, 77 skipped (no tmux).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The glyphs of code page 437's control range (1 to 31) and of 127, which
# the screen shows for those bytes; Python's codec maps them to controls.
CONTROL_GLYPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
HOUSE = "⌂"
UPPER_HALF = bytes(range(128, 256)).decode("cp437")

# What the C library's transliteration gives for the characters of these
# files that code page 437 lacks (the pc tests pin them in each locale).
LOOK_ALIKES = {"“": '"', "”": '"', "‘": "'", "’": "'", "–": "-", "—": "--", "…": "...", "©": "(C)",
               "®": "(R)", "™": "(TM)", "€": "EUR", "×": "x", "Ł": "L", "ł": "l", "ø": "o", "Ø": "O"}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def shown_character(ch, name):
    if " " <= ch < "\x7f" or ch in UPPER_HALF or ch in CONTROL_GLYPHS or ch == HOUSE:
        return ch
    if ch in LOOK_ALIKES:
        return LOOK_ALIKES[ch]
    fail(f"{name}: the test knows no look-alike for U+{ord(ch):04X}")


def expected_lines(data, encoding, name):
    """The lines as the window should show them, in the glyphs' Unicode."""
    data = data.rstrip(b"\0")
    if data.endswith(b"\x1a"):
        data = data[:-1]
    if encoding:
        text = data.decode(encoding)
        decoded = True
    else:
        try:
            text = data.decode("utf-8")
            decoded = any(ord(c) > 127 for c in text)
        except UnicodeDecodeError:
            decoded = False
        if not decoded:
            text = data.decode("cp437")  # byte for byte: every byte its glyph
    text = text.removeprefix("\ufeff")
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    shown = []
    for line in lines:
        out = ""
        for ch in line:
            if ch == "\t":
                out += " " * (8 - len(out) % 8)
            else:
                out += shown_character(ch, name) if decoded or ch >= " " else ch
        shown.append(out)
    while shown and shown[-1] == "":
        shown.pop()
    return shown


class Tmux:
    def __init__(self, folder, locales):
        self.socket = f"quilo-real-files-{os.getpid()}"
        self.folder = folder
        self.locales = locales  # LOCPATH, or "" for the system's own

    def run(self, *words):
        return subprocess.run(["tmux", "-L", self.socket, *words], capture_output=True, text=True).stdout

    def screen(self):
        return self.run("capture-pane", "-p", "-t", "s").split("\n")

    def start(self, command, locale):
        # A server that is still going down refuses the new session: try
        # again until the session stands.
        self.run("kill-server")
        for _ in range(100):
            environment = ["-e", "LC_ALL=" + locale]
            if self.locales and locale == "en_US.UTF-8":
                # glibc 2.36 leaks the list of folders it makes of LOCPATH,
                # which a sanitizer build would report.
                environment += ["-e", "LOCPATH=" + self.locales,
                                "-e", "LSAN_OPTIONS=suppressions=" + os.path.join(self.locales, "leaks")]
            done = subprocess.run(["tmux", "-L", self.socket, "new-session", "-d", "-s", "s", "-x", "80", "-y", "25",
                                   *environment, "-c", self.folder, command + "; echo quilo-ended-$?; sleep 60"],
                                  capture_output=True)
            if done.returncode == 0:
                return
            time.sleep(0.05)
        fail("tmux does not start a session: " + done.stderr.decode(errors="replace"))

    def running(self):
        return not any("quilo-ended-" in row for row in self.screen())

    def key(self, name):
        if not self.running():
            fail(f"the program ended before the key {name}")
        self.run("send-keys", "-t", "s", name)

    def stop(self):
        self.run("kill-server")


def window(rows, title):
    """The text rows of the help window, found by the title in its bottom
    frame (a file's own box drawing may look like a frame), and their width."""
    bottom = next((r for r, row in enumerate(rows) if "└─" + title in row), None)
    if bottom is None:
        return None
    left = rows[bottom].index("└─" + title)
    right = rows[bottom].index("┘", left)
    top = next((r for r in range(bottom - 1, -1, -1) if rows[r][left:left + 1] == "┌"), None)
    if top is None:
        return None
    width = right - left - 3
    return [row.ljust(80)[left + 2:left + 2 + width] for row in rows[top + 1:bottom]], width


def wait_window(tmux, title, previous=None, timeout=5.0):
    """The window once it shows its title and differs from `previous`."""
    end = time.time() + timeout
    while time.time() < end:
        shown = window(tmux.screen(), title)
        if shown and shown[0] != previous:
            return shown
        time.sleep(0.02)
    return None


def place(expected, rows, width, offset, start):
    """The first top line from `start` on at which the window shows these rows."""
    for top in range(start, max(len(expected) - len(rows), 0) + 1):
        want = [(expected[top + k] if top + k < len(expected) else "")[offset:offset + width].ljust(width)
                for k in range(len(rows))]
        if want == rows:
            return top
    return None


def sweep(tmux, quilo, name, arguments, expected, locale):
    label = " ".join(arguments + [name]) + " in " + locale
    tmux.start(" ".join([quilo] + arguments + [name]), locale)
    title = "[" + name + "]"
    shown = wait_window(tmux, title)
    if shown is None:
        fail(f"{label}: no help window showed: " + "\n".join(tmux.screen()))
    rows, width = shown
    longest = max((len(line) for line in expected), default=0)
    covered = set()
    top = 0
    while True:
        at = place(expected, rows, width, 0, top)
        if at is None:
            fail(f"{label}: the window shows lines the file does not hold at line {top + 1} on:\n" +
                 "\n".join(rows) + "\n--- expected from there:\n" + "\n".join(expected[top:top + len(rows)]))
        top = at
        covered.update(range(top, top + len(rows)))
        if top == 0 and longest > width:
            tmux.key("End")
            sideways = wait_window(tmux, title, rows)
            if sideways is None or place(expected, sideways[0], width, longest - width, 0) != 0:
                fail(f"{label}: End does not show the ends of the lines, {longest} columns:\n" +
                     "\n".join(sideways[0] if sideways else tmux.screen()))
            tmux.key("Home")
            if wait_window(tmux, title, sideways[0]) is None:
                fail(f"{label}: Home does not go back to the first column")
        if all(k in covered for k in range(len(expected))):
            break
        tmux.key("NPage")
        shown = wait_window(tmux, title, rows)
        if shown is None:
            fail(f"{label}: PgDn shows nothing new, lines {sorted(set(range(len(expected))) - covered)[:5]} unseen")
        rows = shown[0]
    tmux.key("Escape")
    end = time.time() + 5
    while time.time() < end and not any("quilo-ended-0" in row for row in tmux.screen()):
        time.sleep(0.02)
    if not any("quilo-ended-0" in row for row in tmux.screen()):
        fail(f"{label}: Escape did not end the program with 0:\n" + "\n".join(tmux.screen()))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if shutil.which("tmux") is None:
        print("SKIP: tmux is not installed")
        return 77
    quilo, fixtures = os.path.abspath(sys.argv[1]), sys.argv[2]
    names = sorted(os.listdir(fixtures))
    if len(names) < 40:
        fail(f"{len(names)} files in {fixtures}; the sweep takes 40")
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as made:
        locales = ["C.UTF-8", "C"]
        locpath = ""
        installed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
        if "en_US.utf8" in installed:
            locales.append("en_US.UTF-8")
        elif subprocess.run(["localedef", "-i", "en_US", "-f", "UTF-8", os.path.join(made, "en_US.UTF-8")],
                            capture_output=True).returncode == 0:
            locales.append("en_US.UTF-8")
            locpath = made
            with open(os.path.join(made, "leaks"), "w") as leaks:
                leaks.write("leak:__argz_add_sep\n")
        tmux = Tmux(folder, locpath)
        try:
            runs = [(name, [], locale) for locale in locales for name in names]
            runs += [(name, ["--encoding=latin1"], "C.UTF-8") for name in names if name.endswith(".latin1")]
            runs += [(name, ["--encoding=cp437"], "C.UTF-8") for name in names if name.endswith("READ.ME")]
            for name, arguments, locale in runs:
                shutil.copy(os.path.join(fixtures, name), os.path.join(folder, name))
                data = open(os.path.join(fixtures, name), "rb").read()
                encoding = arguments[0].split("=")[1] if arguments else None
                sweep(tmux, quilo, name, arguments, expected_lines(data, encoding, name), locale)
        finally:
            tmux.stop()
    print(f"{len(runs)} runs over {len(names)} files in {', '.join(locales)} showed their text as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
