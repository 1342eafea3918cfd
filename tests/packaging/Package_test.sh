#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build with CPack and reads it back: the dependencies on
# the runtime libraries and the font package, and every part a player's system needs.
#   Package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/vandrell_*.deb)

fail=0
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 \
    fonts-league-spartan; do
  grep -q "\b$lib\b" <<<"$depends" || { echo "no dependency on $lib: $depends"; fail=1; }
done

contents=$(dpkg-deb --contents "$deb")
for part in ./usr/bin/vandrell ./usr/share/vandrell/res/ic_launcher.png \
    ./usr/share/vandrell/data/level.plist ./usr/share/vandrell/fonts/OFL-LeagueSpartan.txt \
    ./usr/share/applications/vandrell.desktop ./usr/share/icons/hicolor/192x192/apps/vandrell.png \
    ./usr/share/man/man6/vandrell.6 ./usr/share/doc/vandrell/LICENSE; do
  grep -q " $part\( \|$\)" <<<"$contents" || { echo "not in the package: $part"; fail=1; }
done
grep -q ' ./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" ||
  { echo "no metainfo in the package"; fail=1; }
# Fonts are links into fonts-league-spartan, never copies.
for font in black light; do
  grep -q "icielpanton-$font.otf -> /.*/LeagueSpartan-.*\.otf$" <<<"$contents" ||
    { echo "icielpanton-$font.otf is not a link to the League Spartan package"; fail=1; }
done
exit $fail
