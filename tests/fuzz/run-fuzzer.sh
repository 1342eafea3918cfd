#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run-fuzzer.sh FUZZER WORK_CORPUS SEED_CORPUS: runs one harness for $VANDRELL_FUZZ_SECONDS
# (default 10). New inputs go to WORK_CORPUS; a crash leaves its input beside it, named in the
# output, and fails the run.
set -euo pipefail
fuzzer=$1 work=$2 seeds=$3
mkdir -p "$work"
exec "$fuzzer" -max_total_time="${VANDRELL_FUZZ_SECONDS:-10}" -rss_limit_mb=2560 \
  -print_final_stats=1 -artifact_prefix="$work/../$(basename "$fuzzer")-" "$work" "$seeds"
