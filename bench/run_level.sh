# SPDX-License-Identifier: MIT
# Sourced by the bench/ scripts: runs level 1 (seed 3) headless in a fresh data directory.
# Frames of the won run of bench/level1.script, its popup shown.
level_frames=906
#   run_level BUILD_DIR FRAMES SCRIPT [more vandrell options]
# The scene is opened by name, so the runs do not depend on the screens before it.
run_level() {
  local build=$1 frames=$2 script=$3
  shift 3
  local data
  data=$(mktemp -d)
  SDL_AUDIODRIVER=dummy "$build/vandrell" --headless --scene gameplay --level 1 --seed 3 \
    --data-dir "$data" --frames "$frames" --script "$script" "$@" >/dev/null 2>&1
  local status=$?
  rm -rf "$data"
  return $status
}
