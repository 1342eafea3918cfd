#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser test (tests/web/browser_test.mjs) on build-web/site/, against a desktop program
# (default: build-test/vandrell, else build-web/native/vandrell, built when missing). Pictures
# go to build-web/test/. Needs node 20 and Chromium (scripts/deps.sh --web).
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=${1:-}
if [ -z "$desktop" ]; then
  for candidate in build-test/vandrell build-web/native/vandrell; do
    if [ -x "$candidate" ]; then desktop=$candidate; break; fi
  done
fi
[ -f build-web/site/index.html ] || { echo "web-test: no browser build (scripts/web-build.sh)" >&2; exit 1; }
source scripts/deps.sh
if [ -z "$desktop" ]; then
  cpus=$(nproc)
  [ -f build-web/native/CMakeCache.txt ] ||
    cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release -DVANDRELL_TESTS=OFF >/dev/null
  cmake --build build-web/native -j"$((cpus < 4 ? cpus : 4))" --target vandrell
  desktop=build-web/native/vandrell
fi
vandrell_install_deps --web
rm -rf build-web/test
exec timeout 360 node --experimental-websocket tests/web/browser_test.mjs --site build-web/site \
  --desktop "$desktop" --out build-web/test
