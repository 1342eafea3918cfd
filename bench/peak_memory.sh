#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory (maximum resident set) of a full headless run of level 1: the taps of
# bench/level1.script with a screenshot every 100 frames, so that gameplay, finish and popup
# frames are drawn as well.
#   bench/peak_memory.sh [BUILD_DIR]     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/run_level.sh
build=${1:-build-bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  cat bench/level1.script
  for frame in $(seq 100 100 "$level_frames"); do
    echo "$frame screenshot $work/shot_$frame.png"
  done
} > "$work/script"
/usr/bin/time -f %M -o "$work/kib" bash -c "source bench/run_level.sh &&
  run_level '$build' $level_frames '$work/script'"
awk '{ printf "peak memory of a full run: %.1f MiB\n", $1 / 1024 }' "$work/kib"
