#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory (maximum resident set) of headless sessions:
# - a full run of level 1: the taps of bench/level1.script with a screenshot every 100 frames,
#   so that gameplay, finish and popup frames are drawn as well;
# - a session from launch: the menu, the shop, the tutorial and level 1 played by --autoplay;
# - the level proof of one city (level 1, its twenty seeds) and of all twelve, in one process
#   (--jobs 1): what is left in memory after a city shows as the second's growth.
#   bench/peak_memory.sh [BUILD_DIR]     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/run_level.sh
build=${1:-build-bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
{
  cat bench/level1.script
  for frame in $(seq 100 100 "$level_frames"); do
    echo "$frame screenshot $work/shot_$frame.png"
  done
} > "$work/script"
# peak WHAT COMMAND...: the command's peak resident memory in MiB, printed after WHAT.
peak() {
  local what=$1
  shift
  /usr/bin/time -f %M -o "$work/kib" "$@" >/dev/null 2>&1 || true
  awk -v what="$what" '{ printf "peak memory of %s: %.1f MiB\n", what, $1 / 1024 }' "$work/kib"
}
peak "a full run" bash -c "source bench/run_level.sh &&
  run_level '$build' $level_frames '$work/script'"
mkdir -p "$work/data"
peak "a session from launch (--autoplay)" "$build/vandrell" --headless --autoplay --seed 3 \
  --data-dir "$work/data"
peak "a one-city session (--prove --levels 1 --jobs 1)" "$build/vandrell" --headless --prove \
  --levels 1 --jobs 1
peak "a twelve-city session (--prove --jobs 1)" "$build/vandrell" --headless --prove --jobs 1
