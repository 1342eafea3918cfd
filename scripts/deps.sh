#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages the game needs, in two lists: building and running it (./play), and
# what the tests add (./test). Sourced by both; installs only what is missing.
set -euo pipefail

# Compiler and build; SDL2, Box2D, pugixml and zlib; Cairo, FreeType, libpng, libjpeg and LAME for the art
# and sound generator; the game's fonts.
VANDRELL_BUILD_PACKAGES=(
  build-essential cmake pkg-config
  libbox2d-dev libpugixml-dev zlib1g-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev libmp3lame-dev
  fonts-league-spartan
)
# GoogleTest and Google Benchmark; mpg123 decodes the generated sounds; appstream and
# desktop-file-utils validate the desktop metadata; file (with dpkg-dev from build-essential)
# lets CPack work out the Debian package's library dependencies; lintian checks the package
# as Debian would; strace lists the files a launch opens for bench/launch_process.sh; clang
# and its runtime
# libraries build the fuzz harnesses (libFuzzer) for ./test --fuzz and --checks.
VANDRELL_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  mpg123
  appstream desktop-file-utils
  file lintian
  strace
  clang libclang-rt-14-dev
)

# The browser build (scripts/web-deps.sh): Emscripten, whose tools need Debian's acorn;
# dpkg-dev unpacks the source packages it builds the libraries from; Chromium runs the page
# for the browser test and the benchmarks.
VANDRELL_WEB_PACKAGES=(
  emscripten node-acorn dpkg-dev
  chromium
)

# vandrell_install_deps [--tests] [--web]: the build packages, and with --tests the test ones
# too, with --web the browser build's; all in one apt run (CI asks for both at once).
vandrell_install_deps() {
  local wanted=("${VANDRELL_BUILD_PACKAGES[@]}")
  local p
  for p in "$@"; do
    case "$p" in
      --tests) wanted+=("${VANDRELL_TEST_PACKAGES[@]}") ;;
      --web) wanted+=("${VANDRELL_WEB_PACKAGES[@]}") ;;
      *) echo "vandrell_install_deps: unknown option $p" >&2; return 2 ;;
    esac
  done
  local missing=()
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
