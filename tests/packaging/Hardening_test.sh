#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program built for players carries the hardening Debian's flags give it: position
# independent, full RELRO (the relocations' pages made read-only after start-up, with bind-now
# resolving every symbol first), stack protector and _FORTIFY_SOURCE (the checked libc calls).
# Read from the ELF file itself, the way lintian's hardening tags read it.
#   Hardening_test.sh EXECUTABLE
set -euo pipefail
binary=$1
headers=$(readelf --wide --file-header --program-headers --dynamic "$binary")
symbols=$(readelf --wide --dyn-syms "$binary")
fail=0
check() {
  local what=$1 pattern=$2 text=$3
  grep -Eq "$pattern" <<<"$text" || { echo "$binary: no $what"; fail=1; }
}
check "PIE (ELF type DYN)" 'Type: +DYN' "$headers"
check "RELRO (a GNU_RELRO segment)" '^ +GNU_RELRO ' "$headers"
check "bind-now (BIND_NOW or NOW in the dynamic flags)" '\((FLAGS|FLAGS_1)\).*\bNOW\b|\(BIND_NOW\)' "$headers"
check "stack protector (__stack_chk_fail)" ' __stack_chk_fail(@|$)' "$symbols"
check "_FORTIFY_SOURCE (a checked libc call such as __memcpy_chk)" \
  ' __[a-z0-9_]+_chk(@|$)' "$(grep -v __stack_chk_fail <<<"$symbols")"
exit $fail
