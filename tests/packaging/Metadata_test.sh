#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metainfo pass their validators, the metainfo's
# screenshots are the README's pictures, and the metainfo's newest release, the man page and
# the changelog carry the version the program reports.
#   Metadata_test.sh PACKAGING_DIR VANDRELL_EXECUTABLE
set -euo pipefail
dir=$1
version=$("$2" --version | sed -n 's/^vandrell //p')
fail=0
desktop-file-validate "$dir/vandrell.desktop" || fail=1
grep -q '^Categories=Game;ArcadeGame;$' "$dir/vandrell.desktop" ||
  { echo "the desktop entry is not in Game;ArcadeGame;"; fail=1; }
metainfo=("$dir"/*.metainfo.xml)
appstreamcli validate --pedantic --no-net "${metainfo[@]}" || fail=1
# Each screenshot is a picture in docs/ that the README shows.
root=$(dirname "$dir")
shots=$(grep -o '<image[^>]*>[^<]*/docs/[^<]*</image>' "${metainfo[0]}" | sed 's|.*/docs/||; s|<.*||')
[ -n "$shots" ] || { echo "the metainfo has no screenshots of docs/"; fail=1; }
for shot in $shots; do
  [ -f "$root/docs/$shot" ] && grep -q "](docs/$shot)" "$root/README.md" ||
    { echo "screenshot $shot is not a picture the README shows from docs/"; fail=1; }
done
newest=$(grep -o '<release version="[^"]*"' "${metainfo[0]}" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] ||
  { echo "metainfo's newest release is '$newest', the program is $version"; fail=1; }
grep -q "^\.TH VANDRELL 6 .* \"Vandrell $version\"" "$dir/vandrell.6" ||
  { echo "the man page's .TH line does not name Vandrell $version"; fail=1; }
grep -q "^vandrell ($version) " <(head -1 "$dir/changelog") ||
  { echo "the changelog's newest entry is not vandrell ($version)"; fail=1; }
exit $fail
