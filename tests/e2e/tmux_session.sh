# What the end-to-end scripts share: a tmux server of their own, an 80 x 25
# session in it, reading its screen and waiting for texts to show.
#
# A script sources this file, then calls `begin_tmux_session NAME SESSION`:
# a temporary directory in $work and a socket of its own, both removed when
# the script ends. The greps read all their input, so that under pipefail a
# grep that stops early cannot fail the pipeline with the writer's SIGPIPE.
# Set `fail_context` for a note that every failure prints.

fail_context=""

begin_tmux_session() {
  command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
  work=$(mktemp -d "/tmp/$1.XXXXXX")
  socket=$1-$$
  session=$2
  trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
}

t() { tmux -L "$socket" "$@"; }
screen() { t capture-pane -p -t "$session"; }
colours() { t capture-pane -p -e -t "$session"; }
row() { screen | sed -n "$1p"; }
fail() { echo "FAIL: $*${fail_context:+ ($fail_context)}"; echo "--- screen:"; screen; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

# Waits up to 5 seconds for a text to show on the screen.
wait_for() {
  for ((i = 0; i < 250; i++)); do
    screen | grep -F -- "$1" >/dev/null && return 0
    sleep 0.02
  done
  return 1
}

# Waits up to 5 seconds for a text to show on one row.
wait_row() {
  for ((i = 0; i < 250; i++)); do
    row "$1" | grep -F -- "$2" >/dev/null && return 0
    sleep 0.02
  done
  return 1
}

# Text typed as it is, then a moment for the program to take it in.
type_text() { t send-keys -t "$session" -l "$1"; sleep 0.15; }

# Keys (tmux key names) one at a time, with room between them so that a
# lone Escape is told from the start of a key sequence.
keys() {
  for key in "$@"; do
    t send-keys -t "$session" "$key"
    sleep 0.15
  done
}

# The program in the pane's foreground, the shell's name when none runs.
foreground() { t display -p -t "$session" '#{pane_current_command}'; }

# Keys for the program that the scenario started: each goes only while the
# program runs, so that a scenario whose program ended before its script's
# end fails, and no key meant for the program reaches the shell.
press() {
  for key in "$@"; do
    [[ $(foreground) != bash ]] || fail "the program ended before the key $key"
    keys "$key"
  done
}
