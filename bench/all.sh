#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every figure of HACKING.md's benchmark table in one run: each benchmark program (9
# repetitions, taking turns at random, pinned to one core) and the scripts; the level proof
# on two cores (CORE and the next) against one.
#   bench/all.sh [BUILD_DIR] [CORE]     (default build-bench, a Release build, and core 2)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
core=${2:-2}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for program in "$build"/bench/engine/engine_bench_* "$build"/bench/game/game_bench_*; do
  [ -x "$program" ] || continue
  echo "$(basename "$program"):"
  taskset -c "$core" "$program" --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' | { grep '^ratio' || true; } | sed 's/^/  /'
done
bench/headless_speed.sh "$build"
bench/peak_memory.sh "$build"
bench/launch_process.sh "$build" "$core"
bench/prove_time.sh "$build" "$core,$((core + 1))"
