#!/usr/bin/env bash
# tests/format/check on scratch repositories that hold it and .clang-format
# beside old code laid out badly: a formatted change passes and leaves the
# old code alone, a badly formatted one fails, wherever the change is
# (commits on a branch, the work tree, a file not yet added, the last commit
# on main, a merge), and a missing clang-format or parent says so.
#
# Usage: check_test.sh SOURCE_DIRECTORY
# Prints each case that goes wrong. Exit codes: 0 every case holds, 1 one
# does not, 77 no git or clang-format to run the check with.
set -uo pipefail
source=$(cd "$1" && pwd -P) || exit 2
for tool in git clang-format clang-format-diff; do
  command -v "$tool" >/dev/null || { echo "no $tool: the check is not tried"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export GIT_AUTHOR_NAME=Quilo GIT_AUTHOR_EMAIL=quilo@localhost GIT_COMMITTER_NAME=Quilo GIT_COMMITTER_EMAIL=quilo@localhost

old='int  Old( int a ){return a;}'
good='int Good(int g) { return g; }'
bad='int  Bad( int b ){return b;}'
fixed='+int Bad(int b) { return b; }'

failed=0
# expect NAME STATUS [TEXT]: the last check in $repo ended with STATUS and,
# when TEXT is given, said TEXT (on either stream); it never offers to
# reformat the old line.
expect() {
  local name=$1 status=$2 text=${3-}
  if [ "$ran" != "$status" ]; then
    echo "$name: exit status $ran, not $status"
  elif [ -n "$text" ] && ! grep -qF -- "$text" "$work/said"; then
    echo "$name: does not say '$text'"
  elif [ "$status" = 0 ] && [ -s "$work/out" ]; then
    echo "$name: says something although the change is formatted"
  elif grep -qF -- '+int Old(int a)' "$work/said"; then
    echo "$name: reformats the old line"
  else
    return 0
  fi
  sed 's/^/    /' "$work/said"
  failed=1
}

check() {
  (cd "$repo" && tests/format/check "$@") >"$work/out" 2>"$work/err"
  ran=$?
  cat "$work/out" "$work/err" >"$work/said"
}

append() { printf '\n%s\n' "$2" >>"$repo/$1"; }
commit() { git -C "$repo" add -A && git -C "$repo" commit -qm "$1"; }

# main: the check, the layout and old code that it does not follow.
repo=$work/origin
git init -q -b main "$repo"
mkdir -p "$repo/tests/format"
cp "$source/tests/format/check" "$repo/tests/format/check"
cp "$source/.clang-format" "$repo/.clang-format"
echo "$old" >"$repo/old.cpp"
echo "$old" >"$repo/lib.cpp"
echo 'ignored.cpp' >"$repo/.gitignore"
commit "old code"

# A branch: its commits and the work tree are the change.
git -C "$repo" checkout -qb branch
append old.cpp "$good"
printf '%s\n' "$good" >"$repo/new.h"
commit "formatted"
check
expect "formatted commits on a branch" 0
check main
expect "formatted commits against a named base" 0

append old.cpp "$bad"
check
expect "a badly formatted line in the work tree" 1 "$fixed"
git -C "$repo" checkout -q old.cpp

printf '%s\n' "$bad" >"$repo/added.cpp"
check
expect "a badly formatted file not yet added" 1 "$fixed"
mv "$repo/added.cpp" "$repo/ignored.cpp"
check
expect "a badly formatted file that git ignores" 0

printf '%s\n' "$bad" >"$repo/branch.cpp"
commit "badly formatted"
check
expect "a badly formatted commit on a branch" 1 "$fixed"
append new.h "$good"
commit "formatted again"
check
expect "a badly formatted commit under a formatted one" 1 "$fixed"
check HEAD
expect "the work tree against HEAD, the bad commit before it" 0

# main moves on with a commit of its own that adds a badly formatted line and
# formats an old one: a branch that left it behind is held to its own
# commits only.
git -C "$repo" checkout -q main
printf '%s\n' "$bad" >"$repo/other.cpp"
clang-format -i "$repo/lib.cpp"
commit "badly formatted on main"
git -C "$repo" checkout -qb late main~1
append old.cpp "$good"
commit "formatted, after main moved on"
check
expect "a branch that main has moved on from" 0

# On main itself, as CI sees it: the last commit, the first parent's side of
# a merge.
git -C "$repo" checkout -q main
git -C "$repo" merge -q --no-ff --no-edit late
check
expect "a merge that brings formatted lines, after a bad commit" 0
git -C "$repo" reset -q --hard main~1
git -C "$repo" merge -q --no-ff --no-edit branch
clone=$work/clone
git clone -q "$repo" "$clone"
repo=$clone
check
expect "a clean clone whose last commit merges a bad line" 1 "$fixed"
append old.cpp "$good"
commit "formatted on main"
check
expect "a clean clone whose last commit is formatted" 0

# What the check cannot do, it says.
git clone -q --depth 1 "file://$work/origin" "$work/shallow"
repo=$work/shallow
check
expect "a shallow clone" 2 "git fetch --deepen=1"
repo=$clone
check no-such-commit
expect "a base that is no commit" 2 "no commit no-such-commit"
mkdir -p "$work/bin"
ln -s "$(command -v dirname)" "$work/bin/dirname"
ln -s "$(command -v git)" "$work/bin/git"
(cd "$repo" && PATH=$work/bin "$BASH" tests/format/check) >"$work/out" 2>"$work/err"
ran=$?
cat "$work/out" "$work/err" >"$work/said"
expect "no clang-format" 2 "apt-get install -y clang-format"

if [ "$failed" = 0 ]; then echo "the check holds the change to the layout and nothing else"; fi
exit "$failed"
