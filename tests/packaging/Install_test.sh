#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary DESTDIR under an unusual prefix and runs the installed
# game headless from there; the installed binary must name neither the build nor the source
# folder (an installed program never depends on the tree it was built in).
#   Install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
source=$(cd "$2" && pwd -P)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=/opt/vandrell
DESTDIR="$tmp/root" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
installed="$tmp/root$prefix"

fail=0
for file in bin/vandrell share/vandrell/res/ic_launcher.png share/vandrell/data/level.plist \
    share/vandrell/data/links.txt share/vandrell/data/privacy.html \
    share/vandrell/fonts/icielpanton-black.otf share/vandrell/fonts/icielpanton-light.otf \
    share/doc/vandrell/fonts/OFL-LeagueSpartan.txt share/applications/vandrell.desktop \
    share/icons/hicolor/192x192/apps/vandrell.png share/man/man6/vandrell.6.gz \
    share/doc/vandrell/copyright; do
  # -e follows links: the font links must reach the system's font files.
  [ -e "$installed/$file" ] || { echo "not installed (or a dangling link): $file"; fail=1; }
done
ls "$installed"/share/metainfo/*.metainfo.xml >/dev/null || fail=1
# games/ is the package's folder for the program; a tree installed by hand has bin/ alone.
[ ! -e "$installed/games" ] || { echo "a hand-installed tree got games/"; fail=1; }

leaks=$(strings -a "$installed/bin/vandrell" | grep -F -e "$build" -e "$source" || true)
if [ -n "$leaks" ]; then
  echo "the installed binary names the build or source folder:"
  echo "$leaks" | head -5
  fail=1
fi

# Run from an unrelated folder: nothing may be found through the current directory.
mkdir "$tmp/elsewhere"
output=$(cd "$tmp/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$installed/bin/vandrell" --headless --frames 60 --screenshot x.png \
  --data-dir "$tmp/data" 2>&1) || { echo "the installed game failed:"; echo "$output"; fail=1; }
# Any warning means a resource of the installed tree was not found or not read.
if grep -E '^\[(warning|error)\]|^vandrell:' <<<"$output"; then fail=1; fi
if [ "$(head -c 8 "$tmp/elsewhere/x.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != \
     "89504e470d0a1a0a" ]; then
  echo "no PNG screenshot written"
  fail=1
fi
exit $fail
