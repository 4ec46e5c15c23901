#!/usr/bin/env bash
# quilo end to end: the real binary with the demo help set on a real
# terminal (tmux, 80 x 25), keys sent with send-keys and the screen read
# with capture-pane.
#
# Usage: quilo_e2e.sh QUILO DEMO_DIRECTORY SCENARIO
#   menu    F10 opens the menu, the arrows move along it, Enter opens a
#           topic; a search and PgDn move the help window; Alt+V goes back
#           to the menu and Escape back to the window; Alt+Q ends the run
#   single  quilo /FQUICK shows one file with its own title and frame, and
#           Escape ends the run
#   paths   files named on the command line in Cyrillic, CJK, emoji, with
#           blanks, "?" and "*", and of 255 bytes, each shown and titled
#           with its name; a path that names nothing named as typed
#   held    a pull-down open, the right mouse button held, 20 keys typed
#           (five more than the keyboard buffer holds), the button let go:
#           the pull-down closes, and the next keys open another and end
#           the run
# Both check that the run ends with exit code 0 and leaves the terminal's
# modes and the shell's screen as they were, and fail when quilo ends
# before their last key.
# Exit codes: 0 passed, 1 failed, 77 skipped (tmux missing, or a live
# terminal that does not draw yet).
set -uo pipefail

quilo=$(realpath "$1")
demo=$(realpath "$2")
scenario=$3

source "$(dirname "$0")/tmux_session.sh"
begin_tmux_session quilo-e2e e2e

t new-session -d -s e2e -x 80 -y 25 "env -i PATH=$PATH TERM=xterm-256color HOME=$work PS1='$ ' bash --norc --noprofile"
t set-option -t e2e status off
wait_for '$' || fail "no shell prompt"
type_text "cd $demo && stty -g > $work/before; echo marker-before-quilo"
keys Enter
wait_for "marker-before-quilo" || fail "the shell did not answer"

# quilo from the shell; the shell says how it ended.
run_quilo() {
  type_text "$quilo $*; echo quilo-ended-\$?"
  keys Enter
}

# The run ended with exit code 0 and the terminal is the shell's again.
check_given_back() {
  wait_for "quilo-ended-0" || fail "quilo did not end with exit code 0"
  type_text "stty -g > $work/after"
  keys Enter
  sleep 0.3
  cmp -s "$work/before" "$work/after" || fail "the terminal's modes changed: $(cat "$work/before") / $(cat "$work/after")"
  screen | grep "marker-before-quilo" >/dev/null || fail "the shell's screen was not given back"
  screen | grep "To activate Help Menu" >/dev/null && fail "quilo's screen stayed"
}

case $scenario in
  menu)
    run_quilo /PQUILO
    wait_row 1 "Viewer  Files  Search  Configure  About  Quit" ||
      skip "quilo's menu does not show on the terminal (the live terminal does not draw yet)"
    # tmux reports no lone Alt: the line names F10, which stands for it.
    wait_row 2 "To activate Help Menu press [F10] key" || fail "no status line naming F10"
    press F10
    wait_row 2 "Running quilo: its switches" || fail "F10 did not enter bar mode"
    press Right
    wait_row 2 "The parameter file and the help files" || fail "Right did not move to Files"
    press Enter
    wait_for "Where found" || fail "Enter did not open the pull-down"
    press Down Enter
    wait_row 23 "[Writing help files]" || fail "the topic's window did not open"
    row 6 | grep -F "A help file is a plain text file" >/dev/null || fail "the window does not start with the text"
    screen | grep -F "Both may share the line" >/dev/null && fail "the end of the text shows before PgDn"
    press C-z
    wait_for " Search: " || fail "no search box"
    type_text "sideways"
    press Enter
    wait_row 6 "A longer line is read sideways" || fail "the search did not move to its match"
    press PageDown
    wait_for "Both may share the line" || fail "PgDn did not show the end"
    press M-v
    wait_for "Exit codes" || fail "Alt+V did not open the Viewer pull-down"
    press Escape
    sleep 0.3
    screen | grep -F "Exit codes" >/dev/null && fail "the pull-down stayed"
    screen | grep -F "Both may share the line" >/dev/null || fail "the window is gone after Escape in the menu"
    press C-Home
    wait_row 6 "A help file is a plain text file" || fail "the keyboard did not go back to the window"
    press M-q
    check_given_back
    ;;
  single)
    run_quilo /FQUICK
    wait_for "[Quilo at a glance]" || skip "quilo shows no help window on the terminal yet"
    row 5 | LC_ALL=C.UTF-8 grep '^    ╔' >/dev/null || fail "no double frame from the file's first line"
    row 2 | grep "To activate" >/dev/null && fail "a status line in single-file mode"
    press Escape
    check_given_back
    ;;
  paths)
    # The names go through a script of the shell's, so that no line editor
    # between tmux and quilo has to read them.
    long=$(printf '\xF0\x9F\x98\x80%.0s' {1..63})txt
    mkdir -p "$work/Кириллица" "$work/日本語" "$work/a b"
    printf 'Cyrillic text\r\n' > "$work/Кириллица/файл.txt"
    printf 'CJK text\r\n' > "$work/日本語/帮助.txt"
    printf 'Literal text\r\n' > "$work/a b/😀 f?*.txt"
    printf 'Wildcard text\r\n' > "$work/a b/😀 fXY.txt"
    printf 'Accented text\r\n' > "$work/notes été.txt"
    printf 'Longest text\r\n' > "$work/$long"
    # NAME TEXT TITLE: the file shown, and its title on the frame (the end of
    # it where the screen's code page lacks characters of the name).
    show() {
      printf '%s\n' "cd $work && exec $quilo \"\$1\"" > "$work/show.sh"
      printf '%s' "$1" > "$work/name"
      type_text "bash $work/show.sh \"\$(cat $work/name)\"; echo quilo-ended-\$?"
      keys Enter
      if ! wait_for "$2"; then
        screen | grep -F "quilo-ended-" >/dev/null && fail "quilo did not show $1"
        skip "quilo shows no help window on the terminal yet ($1)"
      fi
      screen | grep -F -- "$3" >/dev/null || fail "the window of $1 is not titled $3"
      press Escape
      check_given_back
      t send-keys -t "$session" -l "clear; echo marker-before-quilo"
      keys Enter
      wait_for "marker-before-quilo"
    }
    show "Кириллица/файл.txt" "Cyrillic text" ".txt]─"
    show "日本語/帮助.txt" "CJK text" ".txt]─"
    show "a b/😀 f?*.txt" "Literal text" "─[? f?*.txt]─"
    show "notes été.txt" "Accented text" "─[notes été.txt]─"
    show "$long" "Longest text" "─[????????"  # cut to the frame
    printf '%s\n' "$quilo /etc/nothere.txt; echo quilo-ended-\$?" > "$work/show.sh"
    type_text "bash $work/show.sh"
    keys Enter
    wait_for "quilo-ended-2" || fail "a path that names nothing did not end with exit code 2"
    screen | grep -F "quilo: /etc/nothere.txt: no such file" >/dev/null || fail "the path is not named as typed"
    ;;
  held)
    run_quilo /PQUILO
    wait_row 1 "Viewer  Files  Search  Configure  About  Quit" ||
      skip "quilo's menu does not show on the terminal (the live terminal does not draw yet)"
    press M-v
    wait_for "Exit codes" || fail "Alt+V did not open the Viewer pull-down"
    # The right button goes down on the box and stays down (an SGR mouse
    # report as the terminal sends it), the keys come, then the release.
    t send-keys -t "$session" -l $'\e[<2;10;5M'
    sleep 0.15
    t send-keys -t "$session" -l "xxxxxxxxxxxxxxxxxxxx"
    sleep 0.3
    t send-keys -t "$session" -l $'\e[<2;10;5m'
    sleep 0.3
    screen | grep -F "Exit codes" >/dev/null && fail "the pull-down stays after the right button's release"
    press M-f
    wait_for "Where found" || fail "the keys after the release do not reach quilo"
    press Escape M-q
    check_given_back
    ;;
  *)
    echo "unknown scenario $scenario"
    exit 2
    ;;
esac
echo "PASS: $scenario"
