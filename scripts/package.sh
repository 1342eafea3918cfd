#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package: a Release build in build-release/ with Debian's hardening flags
# (scripts/buildflags.sh), then `cpack -G DEB`.
# Prints the package's path; install it with `sudo apt-get install ./build-release/vandrell_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# CPack's Debian generator needs `file` to find the binaries whose libraries it lists.
VANDRELL_BUILD_PACKAGES+=(file)
vandrell_install_deps

# The same flags as ./test's Release build in the same folder, so neither rebuilds the other's.
source scripts/buildflags.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVANDRELL_TESTS=OFF \
  "${VANDRELL_RELEASE_FLAGS[@]}" >/dev/null
cmake --build build-release -j"$(nproc)"
(cd build-release && cpack -G DEB >/dev/null)
ls build-release/vandrell_*.deb
