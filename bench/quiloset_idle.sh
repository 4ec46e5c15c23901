#!/usr/bin/env bash
# Idle CPU of quiloset while it waits for a key, on a real terminal (tmux,
# 80 x 25): at the file prompt, where the line editor waits on the keyboard
# BIOS, and on the main screen, whose loop polls the keyboard and the Alt
# key. Side by side with less on the same file in the same run.
# Usage: bench/quiloset_idle.sh [build directory] [seconds per measurement]
set -uo pipefail
build=${1:-build}
seconds=${2:-10}
quiloset=$(realpath "$build/config/quiloset")
quilo=$(realpath "$build/viewer/quilo")
[ -x "$quiloset" ] && [ -x "$quilo" ] || { echo "build quiloset and quilo first" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }

work=$(mktemp -d /tmp/quiloset-idle.XXXXXX)
socket=quiloset-idle-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cp "$quilo" "$work/quilo"
ticks=$(getconf CLK_TCK)

t() { tmux -L "$socket" "$@"; }
# CPU time (user + system) of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percent of one core that the process used over the measurement.
measure() {
  local pid=$1 before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  awk -v used=$((after - before)) -v ticks="$ticks" -v s="$seconds" \
    'BEGIN { printf "%.3f %% (%d ms of CPU in %d s)", 100 * used / ticks / s, 1000 * used / ticks, s }'
}
shows() {
  for ((i = 0; i < 250; i++)); do
    t capture-pane -p -t "$1" | grep -qF -- "$2" && return 0
    sleep 0.02
  done
  return 1
}

t new-session -d -s set -x 80 -y 25 "cd $work && exec $quiloset"
t new-session -d -s less -x 80 -y 25 "exec less $work/quilo"
set_pid=$(t display-message -p -t set '#{pane_pid}')
less_pid=$(t display-message -p -t less '#{pane_pid}')
sleep 0.5

echo "idle CPU over $seconds s (100 % is one core)"
if shows set "Configure:"; then where="file prompt  "; else where="file prompt (not shown on the terminal)"; fi
echo "quiloset, $where: $(measure "$set_pid")"
echo "less on the same file:   $(measure "$less_pid")"

t send-keys -t set M-c
t send-keys -t set -l "$work/quilo"
t send-keys -t set Enter
if shows set "TESTCOLORS"; then
  echo "quiloset, main screen:  $(measure "$set_pid")"
else
  echo "quiloset, main screen:  not reached (the keys did not reach quiloset)"
fi
