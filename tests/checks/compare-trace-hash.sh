#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# compare-trace-hash.sh VANDRELL_A VANDRELL_B [MONKEY_EVENTS]
# Runs two builds of the program (e.g. build/vandrell, Release, and build-sanitize/vandrell)
# on the same resource root with the same seed and input: the scripted level one, then a
# monkey of MONKEY_EVENTS (default 300) random actions. Their state hashes (--trace-hash) must
# agree in every frame; the first frame that differs is printed. Exits 0 when they agree.
set -euo pipefail
a=$1 b=$2 events=${3:-300}
here=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$a")/resources
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# hashes NAME BINARY ARGS...: the hash lines of one run from a fresh data folder.
hashes() {
  local name=$1 bin=$2
  shift 2
  rm -rf "$work/data" && mkdir -p "$work/data"
  "$bin" --headless --trace-hash --resources "$resources" --data-dir "$work/data" "$@" \
    2>"$work/$name.err" | grep '^hash ' >"$work/$name" || true
  [ -s "$work/$name" ] || { echo "no hashes from $bin:"; cat "$work/$name.err"; exit 1; }
}

status=0
for run in level monkey; do
  if [ "$run" = level ]; then
    args=(--seed 3 --frames 760 --script "$here/level-one.script")
  else
    args=(--seed 5 --monkey "$events")
  fi
  hashes "a-$run" "$a" "${args[@]}"
  hashes "b-$run" "$b" "${args[@]}"
  frames=$(wc -l <"$work/a-$run")
  if cmp -s "$work/a-$run" "$work/b-$run"; then
    echo "trace-hash $run: $frames frames agree"
  else
    echo "trace-hash $run: the builds differ from frame $(diff "$work/a-$run" "$work/b-$run" |
      grep -m1 '^<' | cut -d' ' -f3) on ($frames frames)"
    status=1
  fi
done
exit $status
