#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Release build players get takes Debian's own compiler and linker flags, with every
# hardening feature on: stack protector, _FORTIFY_SOURCE, full RELRO with bind-now (PIE is
# the compiler's default). Sourced by scripts/package.sh and ./test, which build build-release/
# alike; sets VANDRELL_RELEASE_FLAGS to the cmake arguments that carry them.
set -euo pipefail

# Without -g: the package strips the program anyway, and debug info would cost the build
# some 15 % more time.
vandrell_buildflag() {
  DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g \
    dpkg-buildflags --get "$1"
}
# The preprocessor flags (_FORTIFY_SOURCE) ride with the compiler's: CMake has no place for
# them alone. Release's own -O3 -DNDEBUG come after these.
VANDRELL_RELEASE_FLAGS=(
  -DCMAKE_C_FLAGS="$(vandrell_buildflag CPPFLAGS) $(vandrell_buildflag CFLAGS)"
  -DCMAKE_CXX_FLAGS="$(vandrell_buildflag CPPFLAGS) $(vandrell_buildflag CXXFLAGS)"
  -DCMAKE_EXE_LINKER_FLAGS="$(vandrell_buildflag LDFLAGS)"
  -DCMAKE_SHARED_LINKER_FLAGS="$(vandrell_buildflag LDFLAGS)"
)
