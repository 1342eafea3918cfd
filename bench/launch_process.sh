#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Launch to the first frame as a whole process (start, libraries loaded, the launch, its first
# frame run, closing down; headless, the frame is not drawn since nobody sees it):
# `vandrell --headless --frames 1` against bench/process/bare_decode decoding the very image
# files that launch opens (listed by strace from one launch first), but the finish frames,
# which the launch only reads and keeps: those it reads too (KEEP_FINISH=0 decodes them, for
# a build from before they were kept). Both pinned to one core, 11 runs each taking turns.
#   bench/launch_process.sh [BUILD_DIR] [CORE]   (default build-bench, a Release build, core 2)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
core=${2:-2}
runs=11
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$work/data"
launch=(taskset -c "$core" "$build/vandrell" --headless --frames 1 --data-dir "$work/data")
"${launch[@]}" >/dev/null 2>&1  # a returning player's launch: the settings file is there
strace -f -e trace=openat -o "$work/opened" "${launch[@]}" >/dev/null 2>&1
# Images opened for reading, in order, each once; the finish frames are kept as bytes.
grep -v ENOENT "$work/opened" | grep -o '"[^"]*/res/[^"]*\.\(png\|jpg\)"' | tr -d '"' |
  awk '!seen[$0]++' > "$work/images"
bare=(taskset -c "$core" "$build/bench/process/bare_decode")
while read -r file; do
  case "$file" in
    */res/finish/*) [ "${KEEP_FINISH:-1}" = 1 ] && bare+=(--keep "$file") || bare+=("$file") ;;
    *) bare+=("$file") ;;
  esac
done < "$work/images"
"${bare[@]}"
seconds() {
  python3 -c '
import subprocess, sys, time
start = time.perf_counter()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print("%.6f" % (time.perf_counter() - start))' "$@"
}
for _ in $(seq $runs); do
  seconds "${launch[@]}" >> "$work/launch"
  seconds "${bare[@]}" >> "$work/bare"
done
median() { sort -g "$1" | sed -n "$(( (runs + 1) / 2 ))p"; }
awk -v l="$(median "$work/launch")" -v b="$(median "$work/bare")" \
  -v n="$(wc -l < "$work/images")" 'BEGIN {
  printf "launch to first frame, whole process: %.1f ms : bare decoding of its %d images %.1f ms = %.2f\n",
    l * 1000, n, b * 1000, l / b
}'
