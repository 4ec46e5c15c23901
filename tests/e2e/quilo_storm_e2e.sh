#!/usr/bin/env bash
# quilo in a storm of input on a real terminal: the real binary with the
# demo help set in tmux, fed random keys, mouse reports (presses, releases,
# motion and drags of all three buttons, the right one held while keys come,
# wheel notches) and resizes as fast as tmux takes them, without waiting for
# the screen. Every 1000 keys the storm stops: the buttons are let go, the
# terminal is 80 x 25 again, Escape closes what is open, and once the screen
# stays still quilo must be back on its bar and use no processor while it
# waits there. A run that chooses Quit (Enter on it, a click on it) ends with 0
# and is started again; any other end fails the storm.
#
# Usage: quilo_storm_e2e.sh QUILO DEMO_DIRECTORY [KEYS] [SEED]
# Prints the keys sent, the mouse reports and resizes sent between them, the
# most processor time used while idling at a stop, the runs that chose Quit
# and the seconds taken.
# Exit codes: 0 passed, 1 failed (a stall, a run that did not end with 0),
# 77 skipped (tmux missing, or a live terminal that does not draw yet).
set -uo pipefail
export LC_ALL=C.UTF-8

quilo=$(realpath "$1")
demo=$(realpath "$2")
count=${3:-3000}
seed=${4:-20260525}

source "$(dirname "$0")/tmux_session.sh"
begin_tmux_session quilo-storm storm
fail_context="seed $seed"

t new-session -d -s storm -x 80 -y 25 "env -i PATH=$PATH TERM=xterm-256color HOME=$work PS1='$ ' bash --norc --noprofile"
t set-option -t storm status off
wait_for '$' || fail "no shell prompt"
shell=$(t display -p -t storm '#{pane_pid}')
# Runs that choose Quit start again until the stop file is there; each end
# is noted with its exit code.
# Between two runs the terminal's line discipline takes the keys as they
# come: with its signal keys off, Ctrl+Z and Ctrl+C wait for the next run
# as the other keys do.
type_text "cd $demo; stty -isig -echo; while [ ! -e $work/stop ]; do $quilo /PQUILO; echo \$? >> $work/ended; done; stty sane; echo storm-ended"
keys Enter
wait_row 1 "Viewer  Files  Search  Configure  About  Quit" ||
  skip "quilo's menu does not show on the terminal (the live terminal does not draw yet)"

# Processor time of a process in clock ticks, user and system.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Only exit code 0 (Quit chosen) may end a run during the storm.
check_ends() {
  [[ -e $work/ended ]] || return 0
  grep -qv '^0$' "$work/ended" && fail "a run ended with $(grep -v '^0$' "$work/ended" | head -1) after $sent keys"
  return 0
}

# The screen once it has stayed as it is for 1.5 s (longer than a search's
# flash, during which quilo takes no key), waiting 30 s at most: quilo has
# taken in all that was sent.
quiet_screen() {
  local last now same=0
  now=$(screen)
  for ((i = 0; i < 300 && same < 15; i++)); do
    last=$now
    sleep 0.1
    now=$(screen)
    if [[ $now == "$last" ]]; then same=$((same + 1)); else same=0; fi
  done
  printf '%s\n' "$now"
}

# The storm stops: quilo must come back to its bar and idle there.
settle() {
  t send-keys -t storm -l $'\e[<0;1;25m\e[<1;1;25m\e[<2;1;25m'
  t resize-window -t storm -x 80 -y 25
  quiet_screen >/dev/null
  keys Escape Escape Escape Escape
  quiet_screen | sed -n 2p | grep -qF "To activate Help Menu" ||
    fail "quilo is not back on its bar after $sent keys"
  check_ends
  local pid
  pid=$(pgrep -P "$shell" -x quilo) || fail "no quilo runs after $sent keys"
  local before after
  before=$(ticks "$pid")
  sleep 0.5
  after=$(ticks "$pid")
  ((after - before <= 5)) || fail "quilo used $((after - before)) ticks of the processor in 0.5 s of idling after $sent keys"
  ((after - before > most_idle)) && most_idle=$((after - before))
  settles=$((settles + 1))
}

RANDOM=$seed
moves=(Up Down Left Right PageUp PageDown Home End C-Home C-End Enter)
hot=(v f s c a k m e p h w t V F S C A)
alt_letters=(M-v M-f M-s M-c M-a M-k M-1)
printable='abcdefghijklmnoprstuvwxyzABCDEFGHIJKLMNOPRSTUVWXYZ0123456789 -?<*.,;/'
sizes=("80 25" "100 30" "120 40" "80 24" "79 25" "60 20" "132 50")
sent=0  # keys
mice=0
resizes=0
settles=0
most_idle=0  # the most ticks used in the 0.5 s of idling at a stop
started=$SECONDS
batch=()
# Key names go to tmux together; a mouse report or a resize sends them
# first, so that the order holds.
flush() {
  ((${#batch[@]} > 0)) && t send-keys -t storm "${batch[@]}"
  batch=()
}
while ((sent < count)); do
  kind=$((RANDOM % 100))
  if ((kind < 38)); then
    batch+=("${moves[RANDOM % ${#moves[@]}]}")
  elif ((kind < 45)); then
    batch+=(Escape)
  elif ((kind < 47)); then
    batch+=(C-z)
  elif ((kind < 48)); then
    batch+=(C-n)
  elif ((kind < 62)); then
    batch+=("${hot[RANDOM % ${#hot[@]}]}")
  elif ((kind < 71)); then
    c=${printable:RANDOM % ${#printable}:1}
    # A blank and ";" (which would end tmux's command) by their key names.
    [[ $c == ' ' ]] && c=Space
    [[ $c == ';' ]] && c='\;'
    batch+=("$c")
  elif ((kind < 80)); then
    batch+=("${alt_letters[RANDOM % ${#alt_letters[@]}]}")
  elif ((kind < 83)); then
    batch+=(F10)
  elif ((kind < 98)); then
    # A mouse report: a press or release of the left, middle or right
    # button, motion with or without a button held, or a wheel notch.
    flush
    button=$(((RANDOM % 3 == 0) ? 2 : RANDOM % 3))
    column=$((RANDOM % 80 + 1))
    row=$((RANDOM % 25 + 1))
    case $((RANDOM % 6)) in
      0 | 1) report="\e[<$button;$column;${row}M" ;;
      2 | 3) report="\e[<$button;$column;${row}m" ;;
      4) report="\e[<$((32 + button));$column;${row}M" ;;
      5) report="\e[<$((64 + RANDOM % 2));$column;${row}M" ;;
    esac
    t send-keys -t storm -l "$(printf '%b' "$report")"
    mice=$((mice + 1))
    continue
  else
    flush
    read -r width height <<<"${sizes[RANDOM % ${#sizes[@]}]}"
    t resize-window -t storm -x "$width" -y "$height"
    resizes=$((resizes + 1))
    continue
  fi
  sent=$((sent + 1))
  if ((${#batch[@]} >= 20)); then
    flush
    sleep 0.01
  fi
  if ((sent % 1000 == 0)); then
    flush
    settle
  fi
done
flush
settle

# The end: the stop file, then Quit from the bar.
touch "$work/stop"
keys F10 Left Enter
wait_for "storm-ended" || fail "quilo did not end after the storm"
check_ends
quits=$(($(wc -l <"$work/ended") - 1))
echo "PASS: $sent keys, with $mice mouse reports and $resizes resizes between them, in $((SECONDS - started)) s; back on the bar at each of $settles stops, using at most $most_idle ticks (of 1/100 s) in 0.5 s of idling there; $quits runs chose Quit and started again (seed $seed)"
