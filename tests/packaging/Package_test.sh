#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build with CPack and reads it back: the dependencies on
# the runtime libraries and the font package, every part a player's system needs where Debian
# looks for it, and the project's address and homepage the same as in its metadata. Leaves the
# package in OUT_DIR (Packaging.Lintian checks it next).
#   Package_test.sh BUILD_DIR PACKAGING_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
packaging=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/vandrell_*.deb)
rm -rf "$out/_CPack_Packages"

fail=0
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 \
    libpugixml1v5 zlib1g fonts-league-spartan; do
  grep -q "\b$lib\b" <<<"$depends" || { echo "no dependency on $lib: $depends"; fail=1; }
done

contents=$(dpkg-deb --contents "$deb")
parts=(./usr/games/vandrell ./usr/share/vandrell/res/ic_launcher.png
  ./usr/share/vandrell/data/level.plist ./usr/share/applications/vandrell.desktop
  ./usr/share/man/man6/vandrell.6.gz ./usr/share/doc/vandrell/copyright
  ./usr/share/doc/vandrell/changelog.gz ./usr/share/doc/vandrell/fonts/OFL-LeagueSpartan.txt)
for size in 48 64 128 192 256 512; do
  parts+=("./usr/share/icons/hicolor/${size}x$size/apps/vandrell.png")
done
for part in "${parts[@]}"; do
  grep -q " $part\( \|$\)" <<<"$contents" || { echo "not in the package: $part"; fail=1; }
done
grep -q ' ./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" ||
  { echo "no metainfo in the package"; fail=1; }
# A game's program lives in /usr/games, not beside the system's tools.
if grep -q ' ./usr/bin/' <<<"$contents"; then echo "the package installs into /usr/bin"; fail=1; fi
# Fonts are relative links into fonts-league-spartan, never copies, and reach its files here.
fonts=/usr/share/vandrell/fonts
for font in black light; do
  target=$(sed -n "s|.* \.$fonts/icielpanton-$font\.otf -> \(.*\)$|\1|p" <<<"$contents")
  case "$target" in
    ../*LeagueSpartan-*.otf) ;;
    *) echo "icielpanton-$font.otf is not a relative link to League Spartan: '$target'"; fail=1 ;;
  esac
  [ -f "$(realpath -m "$fonts/$target")" ] || { echo "$fonts/$target is no file here"; fail=1; }
done

# One project: the maintainer is the copyright's contact, the homepage the metainfo's.
maintainer=$(dpkg-deb --field "$deb" Maintainer)
contact=$(sed -n 's/^Upstream-Contact: //p' "$packaging/copyright")
[ "$maintainer" = "$contact" ] && grep -q '<.*@.*>' <<<"$maintainer" ||
  { echo "Maintainer '$maintainer' is not the copyright's contact '$contact'"; fail=1; }
homepage=$(dpkg-deb --field "$deb" Homepage)
grep -qF "<url type=\"homepage\">$homepage</url>" "$packaging"/*.metainfo.xml ||
  { echo "Homepage '$homepage' is not the metainfo's"; fail=1; }
exit $fail
