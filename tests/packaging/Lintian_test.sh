#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian's own checker on the package, at its most demanding (every tag, pedantic ones too):
# any error or warning fails. With --strict (the Release package players get) so does any
# other tag left, information included: fix it, or override it in the package's lintian
# overrides with a line saying why.
#   Lintian_test.sh [--strict] DEB|FOLDER   (a folder: the vandrell_*.deb in it)
set -euo pipefail
strict=no
if [ "$1" = --strict ]; then strict=yes; shift; fi
deb=$1
if [ -d "$deb" ]; then deb=$(ls "$deb"/vandrell_*.deb); fi
err=$(mktemp)
trap 'rm -f "$err"' EXIT
# Tags go to stdout and decide here; lintian's own status then only says whether it could run.
output=$(lintian --fail-on none -EvIL +pedantic "$deb" 2>"$err") ||
  { cat "$err"; echo "lintian could not check $deb"; exit 1; }
echo "$output"
tags=$(grep -E '^[A-Z]: ' <<<"$output" | grep -v '^N: ' || true)
if [ "$strict" = yes ]; then
  bad=$(grep -v '^O: ' <<<"$tags" || true)
else
  bad=$(grep -E '^[EW]: ' <<<"$tags" || true)
fi
if [ -n "$bad" ]; then
  echo "lintian reports:"
  echo "$bad"
  exit 1
fi
