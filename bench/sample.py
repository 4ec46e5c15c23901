"""The one text every benchmark shows, written in the form each program
reads: a help file for quilo, a plain file for less and most, a manual page
for man, an Info file of one node for info and pinfo.
"""
import os

HELP_NAME = "BENCH"  # quilo /FBENCH finds BENCH.HLP
TEXT_NAME = "bench.txt"
PAGE_NAME = "bench.1"
INFO_NAME = "bench.info"
LINES = 240


def Text(count):
    """Lines of prose-like words, each unlike the others, so that a terminal
    that sends only changed cells gains nothing from repeated text. Up to 66
    characters: they fit the help window, and man's indent of 7 besides."""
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


def write(directory, count=LINES):
    """Writes the three files into the directory; gives the lines."""
    lines = Text(count)
    with open(os.path.join(directory, HELP_NAME + ".HLP"), "wb") as help_file:
        help_file.write(("\r\n".join(lines) + "\r\n").encode())
    with open(os.path.join(directory, TEXT_NAME), "wb") as text_file:
        text_file.write(("\n".join(lines) + "\n").encode())
    # No-fill mode keeps every line as it is, so that man shows the same
    # lines, below its heading and indented.
    with open(os.path.join(directory, PAGE_NAME), "wb") as page:
        page.write((".TH BENCH 1\n.SH TEXT\n.nf\n" + "\n".join(lines) + "\n.fi\n").encode())
    # One node, Top, with the lines below its header line, and the table
    # that says where the node starts.
    preamble = f"This is {INFO_NAME}, the benchmark's text.\n\n"
    with open(os.path.join(directory, INFO_NAME), "wb") as info:
        info.write((f"{preamble}\x1f\nFile: {INFO_NAME},  Node: Top,  Up: (dir)\n\n" + "\n".join(lines)
                    + f"\n\x1f\nTag Table:\nNode: Top\x7f{len(preamble)}\n\x1f\nEnd Tag Table\n").encode())
    # info has no key for a line down that is not also a cursor move: j
    # and k scroll a line here, as in less. Read from HOME, the directory.
    with open(os.path.join(directory, ".infokey"), "w") as keys:
        keys.write("#info\nj down-line\nk up-line\n")
    return lines
