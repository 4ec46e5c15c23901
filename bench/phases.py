"""The phases of bench/run. Within every round each program takes its turn,
in an order that moves on by one from round to round, so that a slower or
faster moment of the machine falls on all of them alike and none is always
the first after a pause.
"""
import os
import statistics

import measure
import peers

# The keys as quilo takes them: the terminal's own sequences, and Ctrl+Z
# for its search box. peers.py holds the keys of the others.
DOWN, UP, PGDN, PGUP, CTRL_Z, F1 = b"\x1b[B", b"\x1b[A", b"\x1b[6~", b"\x1b[5~", b"\x1a", b"\x1bOP"
QUILO_KEYS = {"down": DOWN, "up": UP, "pgdn": PGDN, "pgup": PGUP}

DOWN_PRESSES = 20  # per session: a mean over lines of many lengths
PGDN_PRESSES = 6   # stays clear of the end of the text in every program
TYPED = b"abc"     # typed into a line editor, one key at a time
LATENCY_KEYS = 10  # per session
# After a key, this long with nothing from the program ends its answer:
# every program answers within a millisecond, and a late byte would fall
# to the next press of the same key, which leaves a mean as it is.
KEY_QUIET = 0.05


def rotated(items, turn):
    turn %= len(items)
    return items[turn:] + items[:turn]


def start_ups(found, results, rounds):
    """Start to first frame."""
    names = [n for n in ("quilo", "quilo-silent", "menu", "quiloset", "termcheck") + peers.NAMES
             if n in found]
    for turn in range(rounds):
        for name in rotated(names, turn):
            results.add("start", name, measure.first_frame(found[name]))


def runs_without_terminal(commands, env, results, rounds):
    """Whole runs that print and end: {name: argv}."""
    for turn in range(rounds):
        for name in rotated(list(commands), turn):
            results.add("no terminal", name, measure.run_seconds(commands[name], env))


# The steps of a key session: each measures one figure on the open
# terminal and gives (figure, value).

def first_frame_bytes(terminal):
    return "frame bytes", len(terminal.output)


def repaint(terminal):
    return "repaint", measure.repaint_bytes(terminal)


def lines_down(key):
    return lambda terminal: ("down", statistics.mean(measure.key_bytes(terminal, key, DOWN_PRESSES, KEY_QUIET)))


def pages_down(key):
    return lambda terminal: ("pgdn", statistics.mean(measure.key_bytes(terminal, key, PGDN_PRESSES, KEY_QUIET)))


def typed(opener=b""):
    """Letters typed into a line editor, which the opener key opens first
    (none where the program starts in one, or where the status row alone
    shows the letter)."""
    def step(terminal):
        if opener:
            terminal.send(opener)
            terminal.quiet()
        return "typed", statistics.mean(measure.key_bytes(terminal, bytes([c]), 1, KEY_QUIET)[0] for c in TYPED)
    return step


def viewer_steps(down, pgdn, search):
    return [first_frame_bytes, repaint, lines_down(down), pages_down(pgdn), typed(search)]


SESSIONS = {
    "quilo": viewer_steps(DOWN, PGDN, CTRL_Z),
    "quilo-truecolour": [repaint, lines_down(DOWN), pages_down(PGDN), typed(CTRL_Z)],
    "termcheck": [first_frame_bytes, repaint, typed(), lines_down(DOWN)],
    "termcheck-truecolour": [repaint, lines_down(DOWN)],
    "quiloset": [first_frame_bytes, repaint, typed()],
}
SESSIONS.update({name: viewer_steps(peers.keys(name)["down"], peers.keys(name)["pgdn"], peers.keys(name)["search"])
                 for name in peers.NAMES})


def key_sessions(found, results, rounds):
    """Bytes sent to the terminal, one session of each program a round."""
    names = [n for n in SESSIONS if n in found]
    for turn in range(rounds):
        for name in rotated(names, turn):
            terminal = found[name].open()
            if terminal is None:
                continue
            for step in SESSIONS[name]:
                figure, value = step(terminal)
                results.add(figure, name, value)
            found[name].close(terminal)


TERMCHECK_LETTERS = [bytes([c]) for c in b"abcdefghij"]


def latency_sessions(found, results, rounds):
    """Key to screen and the processor time a key costs: a session of each
    program a round. A viewer takes a line down and up in turn, then a page
    down and up, so that it stays clear of the end of the text; termcheck
    shows letters."""
    names = [n for n in ("quilo", "termcheck") + peers.NAMES if n in found]
    for turn in range(rounds):
        for name in rotated(names, turn):
            terminal = found[name].open()
            if terminal is None:
                continue
            if name == "termcheck":
                results.add("latency", name, measure.latency_ms(
                    terminal, [TERMCHECK_LETTERS[i % len(TERMCHECK_LETTERS)] for i in range(LATENCY_KEYS)]))
            else:
                keys = QUILO_KEYS if name == "quilo" else peers.keys(name)
                for step, back in (("down", "up"), ("pgdn", "pgup")):
                    times = measure.key_times(terminal, [keys[step] if i % 2 == 0 else keys[back]
                                                         for i in range(LATENCY_KEYS)])
                    if step == "down":
                        results.add("latency", name, [first for first, _, _ in times])
                    results.add(f"{step} last", name, [last for _, last, _ in times])
                    results.add(f"{step} cpu", name, [cpu for _, _, cpu in times])
            found[name].close(terminal)


def to_main_screen(terminal, work):
    """quiloset past its prompt, on the copy of quilo in the work folder."""
    terminal.send(b"\x1bc")  # Alt+C clears the prompt's line
    terminal.send(os.path.join(work, "quilo").encode() + b"\r")
    if terminal.wait_for(b"TESTCOLORS") is None:
        return False
    terminal.quiet()
    return True


def idle(found, work, results, rounds, seconds):
    """Processor time of all the waiting programs at once, over the same
    seconds, round after round."""
    wanted = [("quilo", "quilo"), ("menu", "menu"), ("quiloset", "quiloset"),
              ("quiloset-main", "quiloset"), ("quiloset-steady-main", "quiloset-steady"),
              ("quiloset-blinking", "quiloset-steady"), ("termcheck", "termcheck"), ("probe", "probe")]
    wanted += [(name, name) for name in peers.NAMES]
    waiting = {}
    for name, program_name in wanted:
        program = found.get(program_name)
        if program is None:
            continue
        terminal = program.open()
        if terminal is None:
            continue
        if name.startswith("quiloset-") and not to_main_screen(terminal, work):
            program.close(terminal)
            continue
        if name == "quiloset-blinking":
            terminal.send(F1)  # the colour chooser, its selection blinking
            terminal.quiet()
        if name == "probe":
            terminal.send(b"r")  # from now on it writes the same cells at every pass
            terminal.quiet()
        waiting[name] = (program, terminal)
    for _ in range(rounds):
        shares = measure.idle_percent([terminal for _, terminal in waiting.values()], seconds)
        for name, (share, _, sent, wakes) in zip(waiting, shares):
            results.add("idle", name, share)
            results.add("idle bytes", name, sent)
            results.add("wake-ups", name, wakes)
    for program, terminal in waiting.values():
        program.close(terminal)
