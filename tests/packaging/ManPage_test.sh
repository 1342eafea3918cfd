#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The man page documents exactly the options --help lists: whoever adds, renames or drops an
# option changes both (see HACKING.md).
#   ManPage_test.sh VANDRELL_EXECUTABLE MAN_PAGE
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# --help: the first word of each option line ("  --frames N   stop after ...").
"$1" --help | sed -n 's/^ \{1,4\}\(--[a-z0-9-]*\).*/\1/p' | sort -u >"$tmp/help"
# The man page: the tag line after each .TP in OPTIONS (".B \-\-headless", ".BI \-\-frames " N"").
awk '/^\.SH / { options = ($2 == "OPTIONS") } options && tag { print $2 } { tag = options && /^\.TP/ }' \
  "$2" | sed -n 's/\\-/-/gp' | sort -u >"$tmp/man"
[ -s "$tmp/help" ] || { echo "--help lists no options"; exit 1; }
if ! diff -u --label "options in --help" --label "options in the man page" \
    "$tmp/help" "$tmp/man"; then
  echo "update the OPTIONS section of the man page (or the --help text) to match"
  exit 1
fi
