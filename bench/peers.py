"""The programs quilo is measured beside: less, man, info, pinfo and most,
each on the same text, with its own keys for the same steps. A peer that is
not installed is installed with apt-get when the run is root (one package at
a time, so that one that fails leaves the others); one still missing is
left out of the table, with a word saying so, and the run goes on.
"""
import os
import shutil
import subprocess

import sample
from measure import Program

# The keys as each peer takes them, for a line down and up, a page down
# and up, and the search prompt. less (and man, which pages through less)
# moves a line with j and k and a page with a blank and b; info has j and
# k bound to its line scroll (sample.write writes the binding); pinfo and
# most take the terminal's arrows and page keys, pinfo only as a terminal
# sends its arrows in keypad transmit mode, which pinfo sets (SS3).
ARROWS = {"down": b"\x1b[B", "up": b"\x1b[A", "pgdn": b"\x1b[6~", "pgup": b"\x1b[5~"}
KEYPAD_ARROWS = dict(ARROWS, down=b"\x1bOB", up=b"\x1bOA")
LESS_KEYS = {"down": b"j", "up": b"k", "pgdn": b" ", "pgup": b"b", "search": b"/"}


class Peer:
    def __init__(self, name, package, argv, keys, version):
        self.name, self.package, self.argv, self.keys, self.version = name, package, argv, keys, version


PEERS = [
    Peer("less", "less", ["less", sample.TEXT_NAME], LESS_KEYS, "--version"),
    # man pages through less, named in the environment.
    Peer("man", "man-db", ["man", "-l", sample.PAGE_NAME], LESS_KEYS, "--version"),
    Peer("info", "info", ["info", "-f", "./" + sample.INFO_NAME],
         dict(LESS_KEYS, pgdn=ARROWS["pgdn"], pgup=ARROWS["pgup"], search=b"s"), "--version"),
    Peer("pinfo", "pinfo", ["pinfo", "./" + sample.INFO_NAME], dict(KEYPAD_ARROWS, search=b"/"), None),
    Peer("most", "most", ["most", sample.TEXT_NAME], dict(ARROWS, search=b"/"), None),
]
NAMES = tuple(peer.name for peer in PEERS)


def install():
    """Installs the peers that are missing, where the run may; gives a line
    for each that is still missing."""
    missing = [peer for peer in PEERS if not shutil.which(peer.argv[0])]
    if missing and os.geteuid() == 0 and shutil.which("apt-get"):
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["apt-get", "update"], **quiet)
        for peer in missing:
            subprocess.run(["apt-get", "install", "-y", peer.package], env=dict(os.environ,
                           DEBIAN_FRONTEND="noninteractive"), **quiet)
    words = []
    for peer in PEERS:
        if not shutil.which(peer.argv[0]):
            words.append(f"{peer.name} is not installed (package {peer.package}): no {peer.name} column.")
        elif peer.name == "man" and not shutil.which("less"):
            words.append("man is left out: it pages through less, which is not installed.")
    return words


def programs(work, env, first):
    """The installed peers, as Programs by name; `first` is the first line
    of the text, which marks each one's first frame."""
    found = {}
    for peer in PEERS:
        path = shutil.which(peer.argv[0])
        if path and (peer.name != "man" or shutil.which("less")):
            found[peer.name] = Program(peer.name, [path] + peer.argv[1:], work, first, env)
    return found


def keys(name):
    return next(peer.keys for peer in PEERS if peer.name == name)


def versions(found):
    """The runs with no terminal of the peers that have one: --version."""
    return {peer.name: [found[peer.name].argv[0], peer.version] for peer in PEERS
            if peer.version and peer.name in found}
