#!/usr/bin/env bash
# The installed quilo: `cmake --install` into a temporary prefix, then
# `quilo` alone from an empty folder in tmux shows the installed help set
# (PREFIX/share/quilo), opens one of its topics, and ends with 0; a
# parameter file named that is missing says which; and a help file that
# cannot be read, found once the menu is on the screen, says so on the
# shell's screen after the terminal is given back.
#
# Usage: installed_e2e.sh BUILD_DIRECTORY
# Exit codes: 0 passed, 1 failed, 77 skipped (tmux missing).
set -uo pipefail

build=$(realpath "$1")
source "$(dirname "$0")/tmux_session.sh"
begin_tmux_session quilo-installed installed

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
[ -f "$prefix/share/quilo/QUILO.PRM" ] || { echo "FAIL: no share/quilo/QUILO.PRM in the prefix"; exit 1; }
[ -x "$prefix/bin/quilo" ] || { echo "FAIL: no bin/quilo in the prefix"; exit 1; }
# Both READMEs, each under a name of its own: under the same name one
# would take the other's place.
for doc in README.md:README.md README-terminal.md:pc/terminal/README.md; do
  cmp -s "$prefix/share/doc/quilo/${doc%%:*}" "$(dirname "$0")/../../${doc#*:}" ||
    { echo "FAIL: share/doc/quilo/${doc%%:*} in the prefix is not ${doc#*:}"; exit 1; }
done
mkdir "$work/empty"

t new-session -d -s installed -x 80 -y 25 \
  "env -i PATH=$prefix/bin:/usr/bin:/bin TERM=xterm-256color HOME=$work HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile"
t set-option -t installed status off
wait_for '$' || fail "no shell prompt"
type_text "cd $work/empty && echo marker-before-quilo"
keys Enter
wait_for "marker-before-quilo" || fail "the shell did not answer"

type_text "quilo; echo quilo-ended-\$?"
keys Enter
wait_row 1 "Viewer  Files  Search  Configure  About  Quit" || fail "the installed help set's menu did not show"
# A topic: its help file lies in share/quilo too.
press F10 Right Enter Down Enter
wait_row 23 "[Writing help files]" || fail "the installed topic did not open"
press Escape M-q
wait_for "quilo-ended-0" || fail "quilo did not end with 0"

type_text "clear; quilo --menu=nowhere; echo quilo-ended-\$?"
keys Enter
wait_for "quilo-ended-2" || fail "a missing menu did not end with 2"
screen | grep -F "quilo: nowhere.prm: no such file" >/dev/null || fail "no message for the missing menu"
mkdir "$work/broken"
printf '<File;Files;0>\r\n[Open;Opening;0]\r\n<Quit;Leave;0>\r\n' > "$work/broken/menu.prm"
: > "$work/broken/FileOpen.hlp"
type_text "clear; quilo $work/broken/menu.prm; echo quilo-ended-\$?"
keys Enter
wait_row 1 "File  Quit" || fail "the broken menu did not show"
press M-f Enter
wait_for "quilo-ended-1" || fail "an empty help file did not end with 1"
# The line is longer than the screen is wide: read with wrapped rows joined.
t capture-pane -p -J -t installed | grep -F "quilo: $work/broken/FileOpen.HLP: cannot be read: the file is empty" >/dev/null ||
  fail "no message for the empty help file after the terminal was given back"
screen | grep -F "File  Quit" >/dev/null && fail "quilo's screen stayed"
echo "ok: the installed help set"
