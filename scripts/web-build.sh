#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser build into build-web/site/: the web libraries first (once, see
# scripts/web-deps.sh), the resource root natively (its generator runs here, not in the
# browser) in build-web/native/, then the game with Emscripten in build-web/, and a gzip copy
# of each file for the server to send to browsers that take it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-deps.sh
vandrell_web_deps
jobs=$VANDRELL_WEB_JOBS

cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release -DVANDRELL_TESTS=OFF >/dev/null
cmake --build build-web/native -j"$jobs" --target vandrell_resources

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVANDRELL_TESTS=OFF \
  -DVANDRELL_WEB_PREFIX="$VANDRELL_WEB_PREFIX" \
  -DVANDRELL_WEB_RESOURCES="$PWD/build-web/native/resources" >/dev/null
cmake --build build-web -j"$jobs"

for f in build-web/site/*; do
  case "$f" in *.gz | *.png) continue ;; esac
  gzip -9 -n -c "$f" >"$f.gz.tmp" && mv "$f.gz.tmp" "$f.gz"
done
echo "web build: build-web/site/"
