#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How many times faster than real time a headless run of level 1 goes (bench/level1.script,
# 1420 frames of 1/60 s): counting the frames only (a run of 1420 frames minus a run of one
# frame, which takes away the start-up and the end), and the whole run including them. Each
# time is the median of 7 runs.
#   bench/headless_speed.sh [BUILD_DIR]     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/run_level.sh
build=${1:-build-bench}
frames=1420
runs=7

# Median wall time in seconds of `run_level $build FRAMES bench/level1.script`.
median_time() {
  local times=()
  for _ in $(seq $runs); do
    local start end
    start=$(date +%s%N)
    run_level "$build" "$1" bench/level1.script
    end=$(date +%s%N)
    times+=("$(( end - start ))")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" |
    awk '{ printf "%.4f", $1 / 1e9 }'
}

one=$(median_time 1)
whole=$(median_time $frames)
awk -v one="$one" -v whole="$whole" -v n=$frames 'BEGIN {
  printf "headless level 1: %d frames in %.3f s, start-up and end %.3f s\n", n, whole, one
  printf "frames only: %.0fx real time\n", (n - 1) / 60 / (whole - one)
  printf "whole run including start-up: %.0fx real time\n", n / 60 / whole
}'
