#!/usr/bin/env bash
# Start-up time of `quilo /V` and `quilo /C`: the runs that end before
# drawing must not wait for a timer tick. Uses hyperfine when installed,
# else a plain loop. Usage: bench/startup.sh [build directory]
set -euo pipefail
build=${1:-build}
quilo=$build/viewer/quilo
[ -x "$quilo" ] || { echo "build quilo first: $quilo" >&2; exit 1; }

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 20 --runs 300 -N "$quilo /V" "$quilo /C"
  exit 0
fi

runs=300
for switch in /V /C; do
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$quilo" "$switch" >/dev/null; done
  end=$(date +%s%N)
  echo "quilo $switch: $(( (end - start) / runs / 1000 )) us per run (mean of $runs)"
done
