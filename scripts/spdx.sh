#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the licence's SPDX line atop every tracked source file that lacks it: C++ sources and
# headers, CMake files and shell scripts (by extension, or executable with a #! line).
#   scripts/spdx.sh          add the line where it is missing
#   scripts/spdx.sh --check  only list the files without it; exit status 1 if there are any
set -euo pipefail
cd "$(dirname "$0")/.."
# Only a checkout knows which files are tracked (77: ctest's "skipped").
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout"; exit 77; }

readonly tag='SPDX-License-Identifier: MIT'
check=false
[ "${1:-}" = "--check" ] && check=true

# Tracked files that need the line, one per line.
sources() {
  git ls-files -s | while read -r mode _ _ path; do
    case "$path" in
      *.cpp|*.h|*.sh|CMakeLists.txt|*/CMakeLists.txt|*.cmake) echo "$path" ;;
      *) [ "$mode" = 100755 ] && [ "$(head -c 2 "$path")" = '#!' ] && echo "$path" ;;
    esac
  done
}

comment_for() {
  case "$1" in
    *.cpp|*.h) echo "// $tag" ;;
    *) echo "# $tag" ;;
  esac
}

# After a #! line when there is one, else first.
add_line() {
  local file=$1 line
  line=$(comment_for "$file")
  if [ "$(head -c 2 "$file")" = '#!' ]; then
    sed -i "1a $line" "$file"
  else
    sed -i "1i $line" "$file"
  fi
}

missing=0
while read -r file; do
  [ -f "$file" ] || continue  # deleted but not yet staged
  head -n 3 "$file" | grep -q "$tag" && continue
  missing=$((missing + 1))
  if $check; then
    echo "no SPDX line: $file"
  else
    add_line "$file"
  fi
done < <(sources)

if $check && [ $missing -gt 0 ]; then
  echo "$missing file(s) lack the line '$tag'; run scripts/spdx.sh"
  exit 1
fi
$check || echo "added the SPDX line to $missing file(s)"
