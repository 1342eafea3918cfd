#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package as players get it, from the Release build ./test and scripts/package.sh make
# alike: its program is hardened, and lintian finds nothing in it, not even information.
#   Release_test.sh BUILD_DIR
set -euo pipefail
here=$(dirname "$0")
build=$(cd "$1" && pwd -P)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
"$here/Hardening_test.sh" "$build/vandrell" || fail=1
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; exit 1; }
"$here/Lintian_test.sh" --strict "$tmp"/vandrell_*.deb || fail=1
exit $fail
