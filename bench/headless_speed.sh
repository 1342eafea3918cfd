#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How many times faster than real time a headless run of level 1 goes (bench/level1.script,
# its frames of 1/60 s): counting the frames only (the whole run minus a run of one
# frame, which takes away the start-up and the end), and the whole run including them. The
# two kinds of run take turns, 11 of each, and each time is the median of its kind.
#   bench/headless_speed.sh [BUILD_DIR]     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/run_level.sh
build=${1:-build-bench}
frames=$level_frames
runs=11

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "wall cpu" seconds of `run_level $build FRAMES bench/level1.script` (cpu: user + system, a
# steadier figure on a busy machine), to the microsecond.
run_time() {
  python3 -c '
import resource, subprocess, sys, time
start = time.perf_counter()
subprocess.run(["bash", "-c", "source bench/run_level.sh && run_level \"$0\" $1 bench/level1.script",
                sys.argv[1], sys.argv[2]], check=True)
wall = time.perf_counter() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print("%.6f %.6f" % (wall, used.ru_utime + used.ru_stime))
' "$build" "$1"
}

# Median of column $1 of the lines read.
median() { awk -v c="$1" '{ print $c }' | sort -g | sed -n "$(( (runs + 1) / 2 ))p"; }

for _ in $(seq $runs); do
  run_time 1 >> "$work/one"
  run_time $frames >> "$work/whole"
done
report() {
  local one whole
  one=$(median "$2" < "$work/one")
  whole=$(median "$2" < "$work/whole")
  awk -v one="$one" -v whole="$whole" -v n=$frames -v what="$1" 'BEGIN {
    printf "%s: %d frames in %.3f s, start-up and end %.3f s: ", what, n, whole, one
    printf "frames only %.0fx real time, ", (n - 1) / 60 / (whole - one)
    printf "whole run %.0fx\n", n / 60 / whole
  }'
}
report "headless level 1, wall time" 1
report "headless level 1, cpu time" 2
