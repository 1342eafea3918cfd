#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metainfo pass their validators, and the metainfo's
# newest release and the man page carry the version the program reports.
#   Metadata_test.sh PACKAGING_DIR VANDRELL_EXECUTABLE
set -euo pipefail
dir=$1
version=$("$2" --version | sed -n 's/^vandrell //p')
fail=0
desktop-file-validate "$dir/vandrell.desktop" || fail=1
grep -q '^Categories=Game;ArcadeGame;$' "$dir/vandrell.desktop" ||
  { echo "the desktop entry is not in Game;ArcadeGame;"; fail=1; }
metainfo=("$dir"/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" || fail=1
newest=$(grep -o '<release version="[^"]*"' "${metainfo[0]}" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] ||
  { echo "metainfo's newest release is '$newest', the program is $version"; fail=1; }
grep -q "^\.TH VANDRELL 6 .* \"Vandrell $version\"" "$dir/vandrell.6" ||
  { echo "the man page's .TH line does not name Vandrell $version"; fail=1; }
exit $fail
