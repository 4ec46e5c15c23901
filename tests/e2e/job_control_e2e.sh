#!/usr/bin/env bash
# A job of two processes stopped and continued: quilo or quiloset started
# by a wrapper script from an interactive shell with job control in tmux
# (80 x 25), then, 20 times, SIGTSTP to the job's process group (what the
# shell's `kill -TSTP %1` sends) and `fg` at the shell's prompt.
#
# The shell takes the terminal back as soon as the wrapper stops, which may
# be before the program has given it back: the program must still stop
# cleanly, and after `fg` it must run again, redraw and read keys. Each
# cycle checks that both processes stopped and the shell holds the terminal
# with the program's screen gone, then that after `fg` the job holds it, the
# program runs (is not left stopped) and its screen is back. At the end the
# program ends on its key, and the terminal's modes are as before.
#
# Usage: job_control_e2e.sh PROGRAM DEMO_DIRECTORY quilo|quiloset
# Exit codes: 0 passed, 1 failed, 77 skipped (tmux missing).
set -uo pipefail

program=$(realpath "$1")
demo=$(realpath "$2")
kind=$3
cycles=20

source "$(dirname "$0")/tmux_session.sh"
begin_tmux_session job-control jobs

case $kind in
  quilo) arguments=/PQUILO shown="Viewer  Files  Search  Configure  About  Quit" ;;
  quiloset) arguments="" shown="Configure:" ;;
  *) echo "unknown program kind $kind"; exit 2 ;;
esac

# A process's state letter (R, S, T, ...) and the terminal's foreground
# process group, from /proc: the fields after the name's closing bracket.
state() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1; }
foreground_group() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f6; }

# Waits up to 5 seconds for a condition (a command line).
wait_until() {
  for ((i = 0; i < 250; i++)); do
    eval "$1" && return 0
    sleep 0.02
  done
  return 1
}

cat > "$work/wrapper" <<'EOF'
#!/bin/bash
# The job's first process: it writes its process id (the job's process
# group) and waits for the program, its second process.
echo $$ > "$1"
shift
"$@"
echo "wrapper-ended-$?"
EOF
chmod +x "$work/wrapper"

t new-session -d -s jobs -x 80 -y 25 \
  "env -i PATH=$PATH TERM=xterm-256color HOME=$work HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile -i"
t set-option -t jobs status off
wait_for '$' || fail "no shell prompt"
shell=$(t display -p -t jobs '#{pane_pid}')
type_text "set -m; cd $demo && stty -g > $work/before; echo marker-before-job"
keys Enter
wait_for "marker-before-job" || fail "the shell did not answer"

# Run alone: the rest of a list would not go on after a stop and fg. The
# wrapper says how the program ended.
type_text "$work/wrapper $work/group $program $arguments"
keys Enter
wait_for "$shown" || fail "$kind's screen did not come"
group=$(cat "$work/group")
child=$(cat "/proc/$group/task/$group/children" 2>/dev/null | tr -d ' ')
[[ -n $child && $(foreground_group "$child") == "$group" ]] || fail "no $kind holding the terminal under the wrapper"

for ((cycle = 1; cycle <= cycles; cycle++)); do
  fail_context="cycle $cycle of $cycles"
  kill -TSTP -- "-$group"
  wait_until '[[ $(state "$group") == T && $(state "$child") == T ]]' || fail "the job did not stop: wrapper $(state "$group"), $kind $(state "$child")"
  wait_until '[[ $(foreground_group "$child") == "$shell" ]]' || fail "the shell did not get the terminal back"
  wait_until '! screen | grep -F -- "$shown" >/dev/null' || fail "$kind's screen stayed after the stop"
  t send-keys -t jobs fg Enter
  wait_until '[[ $(foreground_group "$child") == "$group" ]]' || fail "fg did not give the job the terminal"
  wait_until '[[ $(state "$child") != T ]]' || fail "$kind stayed stopped holding the terminal after fg"
  wait_for "$shown" || fail "$kind did not redraw after fg"
done
fail_context=""

# tmux names the shell running the wrapper as the foreground program, so
# the program's key goes once it is seen running.
[[ -n $(state "$child") ]] || fail "$kind ended before its last key"
case $kind in
  quilo) keys M-q ;;
  quiloset) keys Escape ;;
esac
wait_for "wrapper-ended-0" || fail "$kind did not end with exit code 0"
type_text "stty -g > $work/after"
keys Enter
wait_until '[[ -s $work/after ]]' || fail "the shell did not answer after the job"
cmp -s "$work/before" "$work/after" || fail "the terminal's modes changed: $(cat "$work/before") / $(cat "$work/after")"
echo "PASS: $kind stopped and continued $cycles times"
