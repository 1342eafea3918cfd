#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser build into build-web/site/: the web libraries first (once, see
# scripts/web-deps.sh), the resource root natively (its generator runs here, not in the
# browser), then the game with Emscripten in build-web/, and a gzip copy of each file for the
# server to send to browsers that take it. The resource root is build-test/'s when ./test made
# one (brought up to date here: the generator draws the same files in any build type), else
# build-web/native/'s.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-deps.sh
vandrell_web_deps
jobs=$VANDRELL_WEB_JOBS

native=build-web/native
if [ -f build-test/CMakeCache.txt ]; then
  native=build-test
else
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DVANDRELL_TESTS=OFF >/dev/null
fi
cmake --build "$native" -j"$jobs" --target vandrell_resources

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVANDRELL_TESTS=OFF \
  -DVANDRELL_WEB_PREFIX="$VANDRELL_WEB_PREFIX" \
  -DVANDRELL_WEB_RESOURCES="$PWD/$native/resources" >/dev/null
cmake --build build-web -j"$jobs"

for f in build-web/site/*; do
  case "$f" in *.gz | *.png) continue ;; esac
  gzip -9 -n -c "$f" >"$f.gz.tmp" && mv "$f.gz.tmp" "$f.gz"
done
echo "web build: build-web/site/"
