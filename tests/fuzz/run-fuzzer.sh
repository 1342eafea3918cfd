#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run-fuzzer.sh FUZZER WORK_CORPUS SEED_CORPUS: runs one harness for $VANDRELL_FUZZ_SECONDS
# (default 10). New inputs go to WORK_CORPUS; a crash leaves its input beside it, named in the
# output, and fails the run. One line of figures goes to fuzz-summary.txt beside WORK_CORPUS.
set -uo pipefail
fuzzer=$1 work=$2 seeds=$3
name=$(basename "$fuzzer")
mkdir -p "$work"
log="$work/../$name.log"
"$fuzzer" -max_total_time="${VANDRELL_FUZZ_SECONDS:-10}" -rss_limit_mb=2560 \
  -print_final_stats=1 -artifact_prefix="$work/../$name-" "$work" "$seeds" >"$log" 2>&1
status=$?
runs=$(grep -m1 '^stat::number_of_executed_units:' "$log" | awk '{print $2}')
line="$name: ${runs:-?} inputs in ${VANDRELL_FUZZ_SECONDS:-10} s, corpus $(ls "$work" | wc -l), $([ $status -eq 0 ] && echo "nothing found" || echo "FAILED (status $status)")"
echo "$line"
echo "$line" >>"$work/../fuzz-summary.txt"
[ $status -eq 0 ] || tail -n 60 "$log"
exit $status
