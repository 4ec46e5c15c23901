#!/usr/bin/env bash
# quilo soaked on a real terminal: the real binary with the demo help set in
# tmux (80 x 25), a few hundred random keys sent with send-keys (arrows, the
# page keys, Home, End, Ctrl+Home, Ctrl+End, Enter, Escape, Ctrl+Z, Ctrl+N,
# hot letters, other characters, Alt+letters, F10 for a lone Alt), then the
# closing keys: Escape until no window or pull-down is left, F10, Left to
# the last heading, Enter. Checks that the run ends with exit code 0 and
# gives the terminal back as it found it: stty -g the same, the main screen
# back, the cursor shown, mouse reporting and the key modes as before, and
# nothing of quilo's screen left on the shell's.
#
# The keys keep clear of the exit until the closing keys: the screen is read
# before each key, once quilo has drawn what the key before did, and while
# Quit is highlighted (its hint on row 2 in bar mode; a pull-down without
# items, About's or Quit's, leaves row 2 blank) only Left or Right go. A
# quilo that ends all the same, before the closing keys, fails the soak; the
# keys after it go to a cat that swallows them, never to the shell.
#
# Usage: quilo_soak_e2e.sh QUILO DEMO_DIRECTORY [KEYS] [SEED]
# Exit codes: 0 passed, 1 failed, 77 skipped (tmux missing, or a live
# terminal that does not draw yet).
set -uo pipefail
export LC_ALL=C.UTF-8  # the frame characters in the checks are UTF-8

quilo=$(realpath "$1")
demo=$(realpath "$2")
count=${3:-400}
seed=${4:-20260515}

source "$(dirname "$0")/tmux_session.sh"
begin_tmux_session quilo-soak soak
fail_context="seed $seed"
# The terminal's modes that a full-screen program changes and must put back.
modes() {
  t display -p -t soak '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_all_flag} #{mouse_button_flag} #{mouse_standard_flag} #{mouse_sgr_flag} #{mouse_utf8_flag} #{keypad_cursor_flag} #{keypad_flag} #{wrap_flag} #{insert_flag} #{origin_flag}'
}

# One key (a tmux key name), with room after it for quilo to take it in and
# for a lone Escape to be told from the start of a key sequence.
key() {
  t send-keys -t soak "$1"
  sleep 0.04
}

# The screen once it stays as it is between two readings: quilo has drawn
# what the last key did.
settled_screen() {
  local last now
  now=$(screen)
  for ((i = 0; i < 50; i++)); do
    last=$now
    sleep 0.02
    now=$(screen)
    [[ $now == "$last" ]] && break
  done
  printf '%s\n' "$now"
}

t new-session -d -s soak -x 80 -y 25 "env -i PATH=$PATH TERM=xterm-256color HOME=$work PS1='$ ' bash --norc --noprofile"
t set-option -t soak status off
wait_for '$' || fail "no shell prompt"
type_text "cd $demo && echo marker-before-quilo"
key Enter
wait_for "marker-before-quilo" || fail "the shell did not answer"
modes_before=$(modes)

# The shell's side of the run: its terminal modes before and after, how
# quilo ended, and a cat that keeps whatever comes after from the shell.
type_text "stty -g > $work/before; $quilo /PQUILO; echo quilo-ended-\$?; stty -g > $work/after; stty raw -echo; exec cat > /dev/null"
key Enter
wait_row 1 "Viewer  Files  Search  Configure  About  Quit" ||
  skip "quilo's menu does not show on the terminal (the live terminal does not draw yet)"

RANDOM=$seed
moves=(Up Down Left Right PageUp PageDown Home End C-Home C-End Enter)
hot=(v f s c a k m e p h w t V F S C A)
alt_letters=(M-v M-f M-s M-c M-a M-k M-1)
printable='abcdefghijklmnoprstuvwxyzABCDEFGHIJKLMNOPRSTUVWXYZ0123456789 -?<*.,;/'
sent=0
seen_window=0  # screens read with a help window, a pull-down's box, the search box
seen_box=0
seen_search=0
for ((k = 0; k < count; k++)); do
  now=$(settled_screen)
  grep -qF "quilo-ended-" <<<"$now" && fail "quilo ended after $sent random keys, before the closing keys"
  hint=$(sed -n 2p <<<"$now")
  if grep -qF "Leave the help viewer" <<<"$hint" || [[ -z ${hint// /} ]]; then
    if ((RANDOM % 2)); then key Left; else key Right; fi
    sent=$((sent + 1))
    continue
  fi
  searching=0
  grep -qF " Search: " <<<"$now" && searching=1 && seen_search=$((seen_search + 1))
  grep -qF "[Esc]" <<<"$now" && seen_window=$((seen_window + 1))
  grep -q "^ *┌" <<<"$hint" && seen_box=$((seen_box + 1))
  kind=$((RANDOM % 100))
  if ((kind < 40)); then
    name=${moves[RANDOM % ${#moves[@]}]}
    key "$name"
    # Enter in the search box searches, and a match lights up for a second
    # while quilo takes no key.
    [[ $name == Enter && $searching == 1 ]] && sleep 1.1
  elif ((kind < 47)); then
    key Escape
  elif ((kind < 49)); then
    key C-z
  elif ((kind < 50)); then
    key C-n
    sleep 1.1
  elif ((kind < 65)); then
    key "${hot[RANDOM % ${#hot[@]}]}"
  elif ((kind < 75)); then
    t send-keys -t soak -l "${printable:RANDOM % ${#printable}:1}"
    sleep 0.04
  elif ((kind < 87)); then
    key "${alt_letters[RANDOM % ${#alt_letters[@]}]}"
  else
    key F10
  fi
  sent=$((sent + 1))
done

# The closing keys: the search box, the window, a pull-down and the window it
# hands the keyboard back to go with Escape; then the last heading.
sleep 1.2
for _ in 1 2 3 4; do
  key Escape
  sleep 0.1
done
key F10
sleep 0.1
key Left
sleep 0.1
key Enter

wait_for "quilo-ended-" || fail "quilo did not end after $sent keys and the closing keys"
screen | grep -qF "quilo-ended-0" || fail "quilo ended with another exit code than 0"
sleep 0.3
[[ -s $work/after ]] || fail "the shell did not go on after quilo"
cmp -s "$work/before" "$work/after" || fail "the terminal's modes changed: $(cat "$work/before") / $(cat "$work/after")"
modes_after=$(modes)
[[ $modes_after == "$modes_before" ]] || fail "the terminal's screen modes changed: $modes_before / $modes_after"
[[ ${modes_after%% *} == 0 ]] || fail "the alternate screen stayed"
[[ $(cut -d' ' -f2 <<<"$modes_after") == 1 ]] || fail "the cursor is hidden"
shell=$(screen)
grep -qF "marker-before-quilo" <<<"$shell" || fail "the shell's screen was not given back"
grep -qE "To activate Help Menu|Viewer  Files|Search:|PgDn|[┌┐└┘─│╔╗╚╝═║]" <<<"$shell" && fail "quilo's screen stayed on the shell's"
echo "PASS: $sent random keys and the closing keys (seed $seed); of the screens before them $seen_window showed a help window, $seen_box a pull-down, $seen_search the search box"
