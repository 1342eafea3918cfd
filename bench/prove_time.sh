#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The level proof's wall time (`vandrell --headless --prove`, 240 runs) on the given cores
# against the first of them alone, the two taking turns, and whether both printed the same
# table (the status is 1 when they did not).
#   bench/prove_time.sh [BUILD_DIR] [CORES] [RUNS]   (default build-bench, cores 2,3, one run each)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
cores=${2:-2,3}
runs=${3:-1}
one=${cores%%,*}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# timed CORES OUT: the proof pinned to CORES, its table in OUT; prints the wall seconds.
timed() {
  local start end
  start=$(date +%s.%N)
  taskset -c "$1" "$build/vandrell" --headless --prove > "$2" 2>/dev/null || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
: > "$work/many.s"
: > "$work/one.s"
for _ in $(seq "$runs"); do
  timed "$cores" "$work/many.table" >> "$work/many.s"
  timed "$one" "$work/one.table" >> "$work/one.s"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
same="the same table"
cmp -s "$work/many.table" "$work/one.table" || same="DIFFERENT tables"
awk -v cores="$cores" -v one="$one" -v many="$(median "$work/many.s")" \
    -v alone="$(median "$work/one.s")" -v same="$same" \
    'BEGIN { printf "--prove on cores %s : on core %s = %.1f s : %.1f s (%.2f), %s\n", cores, one, many, alone, many / alone, same }'
[ "$same" = "the same table" ]
