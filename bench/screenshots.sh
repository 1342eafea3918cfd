#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of level 1 at fixed frames, to check that a change leaves every pixel as it was:
# the won run of bench/level1.script every 100 frames and at its last, and the
# run without a tap that falls onto the strip, every 60 frames up to its game-over popup.
#   bench/screenshots.sh BUILD_DIR OUT_DIR
# Take them before and after a change, then: bench/pngdiff.py BEFORE_DIR AFTER_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/run_level.sh
build=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)
{
  cat bench/level1.script
  for frame in 1 30 $(seq 100 100 "$level_frames") "$level_frames"; do
    echo "$frame screenshot $out/win_$frame.png"
  done
} > "$out/win.script"
run_level "$build" "$level_frames" "$out/win.script"
for frame in 1 60 120 180 240 300; do
  echo "$frame screenshot $out/fall_$frame.png"
done > "$out/fall.script"
run_level "$build" 300 "$out/fall.script"
rm "$out/win.script" "$out/fall.script"
ls "$out" | wc -l | xargs echo "screenshots written to $out:"
