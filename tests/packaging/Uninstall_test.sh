#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's way to remove a `cmake --install` tree, run as written on a scratch install:
# every installed file goes (names with spaces too, and the font links), and nothing else is
# touched: not the files a user added beside them, not the path before a name's space, not
# the current directory.
#   Uninstall_test.sh BUILD_DIR README
set -euo pipefail
build=$(cd "$1" && pwd -P)
readme=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command=$(grep -o "xargs .*< build/install_manifest.txt" "$readme" | head -1)
[ -n "$command" ] || { echo "no removal command in $readme"; exit 1; }

prefix=/usr/local
share="$tmp/root$prefix/share/vandrell"
mkdir -p "$share/res/tower" "$tmp/root$prefix/bin" "$tmp/cwd"
# What was there before: a user's own files, the words a name with a space splits into.
echo mine >"$tmp/root$prefix/bin/another-program"
echo mine >"$share/res/tower/0"
echo mine >"$share/res/tower/my own.png"
echo mine >"$tmp/cwd/copy.png"
snapshot() { (cd "$tmp" && find root cwd ! -type d -printf '%p %s\n' | sort); }
before=$(snapshot)

DESTDIR="$tmp/root" cmake --install "$build" --prefix "$prefix" >/dev/null
# The manifest names the files as installed at /; here that root is $tmp/root.
sed "s|^|$tmp/root|" "$build/install_manifest.txt" >"$tmp/manifest"
grep -q ' copy\.png$' "$tmp/manifest" || { echo "the manifest holds no name with a space"; exit 1; }
missing=$(while IFS= read -r file; do [ -L "$file" ] || [ -e "$file" ] || echo "$file"; done \
  <"$tmp/manifest")
[ -z "$missing" ] || { echo "listed but not installed:"; echo "$missing" | head; exit 1; }

fail=0
(cd "$tmp/cwd" && bash -c "${command/build\/install_manifest.txt/$tmp/manifest}" 2>"$tmp/err") ||
  { echo "'$command' failed:"; head -5 "$tmp/err"; fail=1; }
after=$(snapshot)
if [ "$before" != "$after" ]; then
  echo "the removal left or deleted more than it installed (- before, + after):"
  diff <(echo "$before") <(echo "$after") | grep '^[<>]' | sed 's/^</-/; s/^>/+/' | head -20
  fail=1
fi
exit $fail
