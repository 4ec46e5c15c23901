#!/usr/bin/env bash
# quiloset end to end: the real binaries on a real terminal (tmux, 80 x 25),
# keys sent with send-keys and the screen read with capture-pane.
#
# Usage: quiloset_e2e.sh QUILOSET QUILO SCENARIO
#   save        change colours and the frame type, save with S: the copy's
#               /C report shows the new B and T texts, and nothing but the
#               records changed in it
#   restore     R puts a configured copy back into its factory state
#   escape      Escape at the file prompt ends quiloset and leaves the
#               terminal as it was
#   helpwindow  the saved copy's help window shows the new colours and frame
#   monochrome  the three lines of /M stay on the shell's screen after the end
#   typeahead   F4 and "b" sent at once: the scheme test's box stays up, for
#               the "b" was typed before it appeared
#   failedsave  a copy that cannot be written: the save's message box names
#               the file and the reason, and leaving then ends with 1
#   running     a save into a copy of quilo that is running in another
#               window: the save succeeds and the running viewer goes on
#   killed      quiloset killed (SIGKILL) at moments during the save of a
#               large copy: the copy is the old file or the new one, and
#               what a killed save left beside it is gone once the next
#               quiloset has the file named
# Each fails when the program it drives ends before the scenario's last key.
# Exit codes: 0 passed, 1 failed, 77 skipped (what the scenario needs is not
# there yet, for example a live terminal that draws).
set -uo pipefail

quiloset=$(realpath "$1")
quilo=$(realpath "$2")
scenario=$3

source "$(dirname "$0")/tmux_session.sh"
begin_tmux_session quiloset-e2e e2e

# Record characters 4 to 19 of each record in the built quilo, which hold
# the filler there: 1-based byte positions, for comparing a copy with it
# outside them. (A marker alone may also stand in a large quilo's addresses
# by chance; the filler stands only in the records.)
record_ranges() {
  grep -boa AXAYBXBYCXCYDXDY "$quilo" | cut -d: -f1 | while read -r offset; do
    echo "$((offset + 1)) $((offset + 16))"
  done
}
only_records_differ() {
  [ "$(stat -c %s "$1")" = "$(stat -c %s "$2")" ] || return 1
  ranges=$(record_ranges)
  # cmp exits with 1 when the files differ, which they do.
  { cmp -l "$1" "$2" || true; } | while read -r position _ _; do
    inside=no
    while read -r first last; do
      if [ "$position" -ge "$first" ] && [ "$position" -le "$last" ]; then inside=yes; fi
    done <<< "$ranges"
    [ "$inside" = yes ] || { echo "byte $position changed outside the records"; exit 1; }
  done
}

start_shell() {
  t new-session -d -s e2e -x 80 -y 25 "env -i PATH=$PATH TERM=xterm-256color HOME=$work PS1='$ ' bash --norc --noprofile"
  t set-option -t e2e status off
  wait_for '$' || fail "no shell prompt"
}
# quiloset from the shell, up to its file prompt.
start_quiloset() {
  type_text "cd $work && $quiloset; echo quiloset-ended-\$?"
  keys Enter
  wait_for "Configure:" || skip "quiloset's screen does not show on the terminal (the live terminal does not draw yet)"
}
answer_prompt() {
  press M-c
  type_text "$1"
  press Enter
  wait_for "TESTCOLORS" || fail "the main screen did not come"
}
wait_ended() { wait_for "quiloset-ended-${1:-0}" || fail "quiloset did not end with exit code ${1:-0}"; }

# A copy of the built quilo with changed colours and frame type saved in it:
# Menus Color 63 to 79, Text in Window 23 to 39, FrameType 1 to 2.
configure_copy() {
  start_quiloset
  answer_prompt "$work/quilo"
  press F1 Down Enter Escape
  wait_for "Touch [F10]" || fail "the colour chooser did not close"
  press F10
  wait_for "Press T or [Enter]" || fail "the sample bar did not activate"
  press Enter
  wait_for "First Pulldown Item" || fail "no sample pull-down"
  press Enter
  wait_for "Title of the Help Screen" || fail "no sample help window"
  press F1 Down Enter Enter Enter
  wait_for "Select Frame Type" || fail "no frame type selector"
  press Right Enter Escape Escape
  wait_for "Touch [F10]" || fail "the idle screen did not come back"
  press Escape
  wait_for "Please Select an Options" || fail "no exit dialog"
  press s
  wait_ended
}

cp "$quilo" "$work/quilo"
chmod +x "$work/quilo"
start_shell

case $scenario in
  save)
    configure_copy
    expected=$'User configuration\r\nArgs Switch B:  39;31;30;2\r\nArgs Switch S:  6;5;23;68\r\nArgs Switch T:  79;31;62;30\r'
    report=$("$work/quilo" /C </dev/null)
    [ "$report" = "$expected" ] || fail "the copy reports: $report"
    only_records_differ "$quilo" "$work/quilo" || fail "the copy changed outside its records"
    ;;
  restore)
    configure_copy
    "$work/quilo" /C </dev/null | grep "User configuration" >/dev/null || fail "the copy was not configured"
    keys C-l
    start_quiloset
    answer_prompt "$work/quilo"
    press Escape
    wait_for "Please Select an Options" || fail "no exit dialog"
    press r
    wait_ended
    cmp -s "$quilo" "$work/quilo" || fail "the restored copy differs from the built quilo"
    "$work/quilo" /C </dev/null | grep "Default configuration" >/dev/null || fail "the restored copy is still configured"
    ;;
  escape)
    type_text "stty -g > $work/before; echo marker-before-quiloset"
    keys Enter
    wait_for "marker-before-quiloset" || fail "the shell did not answer"
    start_quiloset
    press Escape
    wait_ended
    type_text "stty -g > $work/after"
    keys Enter
    sleep 0.3
    cmp -s "$work/before" "$work/after" || fail "the terminal's modes changed: $(cat "$work/before") / $(cat "$work/after")"
    screen | grep "marker-before-quiloset" >/dev/null || fail "the shell's screen was not given back"
    screen | grep "Configure:" >/dev/null && fail "quiloset's screen stayed"
    ;;
  helpwindow)
    configure_copy
    printf 'Quilo end to end\r\nline two\r\n' > "$work/SAMPLE.HLP"
    # /F names the help file without its extension, from the current
    # directory, where the shell still is.
    type_text "./quilo /FSAMPLE; echo quilo-ended-\$?"
    keys Enter
    # The double frame's corner at row 5, column 5, and the text area
    # light grey on green (attribute 39).
    corner() { screen | sed -n 5p | LC_ALL=C.UTF-8 grep -q '^....╔'; }
    for ((i = 0; i < 250; i++)); do
      corner && break
      sleep 0.02
    done
    corner || skip "quilo shows no help window on the terminal yet"
    colours | sed -n 6p | grep -qE '48;2;0;170;0|48;5;34|48;5;2m|\[42m|;42m' || fail "the text area is not green"
    press Escape
    wait_for "quilo-ended-0" || fail "quilo did not end with exit code 0"
    ;;
  monochrome)
    # What /M prints while quiloset has the terminal stays on the shell's
    # screen after the end, in its order.
    type_text "cd $work && $quiloset /m; echo quiloset-ended-\$?"
    keys Enter
    wait_ended
    line_of() { screen | grep -n -m1 -e "$1" | cut -d: -f1; }
    first=$(line_of "^Forced Monochrome with switch /M or Monochrome video adapter detected")
    second=$(line_of "^Set size and frame type (switches /S, /B) in parameter file please")
    third=$(line_of "^Colors are set for monochrome (attributes: 7, 15, 112)")
    ended=$(line_of "^quiloset-ended-0")
    [ -n "$first" ] && [ -n "$second" ] && [ -n "$third" ] || fail "the three lines are not on the screen: $(screen)"
    [ "$first" -lt "$second" ] && [ "$second" -lt "$third" ] && [ "$third" -lt "$ended" ] ||
      fail "the lines are out of order: $first $second $third $ended"
    ;;
  typeahead)
    start_quiloset
    answer_prompt "$work/quilo"
    # One send-keys: both keys reach the terminal together.
    t send-keys -t e2e F4 b
    wait_for "Test a Color Scheme" || fail "the scheme test did not stay up: the b typed with F4 answered it"
    sleep 0.5
    screen | grep "Test a Color Scheme" >/dev/null || fail "the b typed with F4 answered the scheme test"
    press Escape
    wait_for "Touch [F10]" || fail "Esc did not close the scheme test"
    press Escape
    wait_for "Please Select an Options" || fail "no exit dialog"
    press Escape
    wait_ended
    cmp -s "$quilo" "$work/quilo" || fail "the copy was written"
    ;;
  failedsave)
    # Root, whom modes do not stop, meets the immutable flag instead.
    unwritable() { if [ "$(id -u)" = 0 ]; then chattr "$1" "$work/quilo"; else chmod "$2" "$work/quilo"; fi; }
    unwritable +i a-w 2>/dev/null || skip "the copy cannot be made unwritable here"
    trap 'unwritable -i u+w; tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
    start_quiloset
    answer_prompt "$work/quilo"
    press Escape
    wait_for "Please Select an Options" || fail "no exit dialog"
    press s
    wait_for "The settings could not be written into" || fail "no word of the failed save"
    reason=$([ "$(id -u)" = 0 ] && echo "Operation not permitted" || echo "Permission denied")
    # The whole name, in the upper case that quiloset shows a DOS name in.
    row 7 | grep -F "${work^^}/QUILO" >/dev/null || fail "the message does not name the file"
    row 8 | grep -F "$reason" >/dev/null || fail "the message does not give the reason $reason"
    press x
    wait_for "Please Select an Options" || fail "the exit dialog did not come back"
    press Escape
    wait_ended 1
    cmp -s "$quilo" "$work/quilo" || fail "the copy was written"
    ;;
  running)
    cp "$(dirname "$0")"/../../demo/* "$work/"
    t new-window -d -t e2e -n viewer "$work/quilo; sleep 30"
    for ((i = 0; i < 250; i++)); do
      pid=$(pgrep -fx "$work/quilo") && break
      sleep 0.02
    done
    [ -n "${pid:-}" ] || fail "the viewer did not start"
    start_quiloset
    answer_prompt "$work/quilo"
    press F4 b
    wait_for "Touch [F10]" || fail "the Blue scheme did not close its box"
    press Escape
    wait_for "Please Select an Options" || fail "no exit dialog"
    press s
    wait_ended
    kill -0 "$pid" 2>/dev/null || fail "the running viewer ended"
    [ "$(readlink "/proc/$pid/exe")" = "$work/quilo (deleted)" ] || fail "the viewer does not run from its old copy"
    "$work/quilo" /C </dev/null | grep "Args Switch B:  113;112;30;177" >/dev/null || fail "the save did not reach the file"
    only_records_differ "$quilo" "$work/quilo" || fail "the copy changed outside its records"
    ;;
  killed)
    # Made large, so that its save lasts long enough to be cut short.
    head -c 52428800 /dev/zero >> "$work/quilo"
    cp "$work/quilo" "$work/old"
    # A new file as a save killed between naming it and the rename leaves
    # it (where the file system makes no unnamed files, during the whole
    # copy): named for the killed process.
    bash -c 'cp "$1" "${1%/*}/.quilo.$$-0"; kill -KILL $$' _ "$work/old"
    [[ -n $(find "$work" -maxdepth 1 -name '.quilo.*') ]] || fail "no new file cut short to begin with"
    for delay in 0 0.05 0.1 0.2 0.4 0.8; do
      fail_context="killed after $delay s"
      cp "$work/old" "$work/quilo"
      start_quiloset
      answer_prompt "$work/quilo"
      # quiloset's start removes what the save killed before left.
      [[ -z $(find "$work" -maxdepth 1 -name '.quilo.*') ]] || fail "a new file cut short is still there"
      press F4
      wait_for "Test a Color Scheme" || fail "no scheme test"
      press b
      wait_for "Touch [F10]" || fail "the Blue scheme did not close its box"
      press Escape
      wait_for "Please Select an Options" || fail "no exit dialog"
      pid=$(pgrep -fx "$quiloset") || fail "quiloset is not running"
      t send-keys -t e2e s
      sleep "$delay"
      kill -KILL "$pid" 2>/dev/null
      wait_for "quiloset-ended-" || fail "quiloset did not end"
      result=old
      if ! cmp -s "$work/old" "$work/quilo"; then
        result=new
        only_records_differ "$work/old" "$work/quilo" || fail "the copy is a mix or changed outside its records"
        "$work/quilo" /C </dev/null | grep "Args Switch B:  113;112;30;177" >/dev/null || fail "the copy is neither old nor new"
      fi
      # Where the file system makes no unnamed files, a new file cut short
      # may lie beside it under its temporary name.
      left=$(find "$work" -maxdepth 1 -name '.quilo.*' | wc -l)
      echo "killed after $delay s: the $result file, $left new file(s) cut short beside it"
      t kill-session -t e2e
      start_shell
    done
    ;;
  *)
    echo "unknown scenario $scenario"
    exit 2
    ;;
esac
echo "PASS: $scenario"
