#!/usr/bin/env bash
# The one list of Debian packages the game, its build and its tests need.
# Sourced by ./play and ./test; installs only what is missing.
set -euo pipefail

VANDRELL_PACKAGES=(
  build-essential cmake pkg-config
  libbox2d-dev libpugixml-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev
  lame libmp3lame-dev mpg123
  fonts-league-spartan
  libgtest-dev libgmock-dev libbenchmark-dev
)

vandrell_install_deps() {
  local missing=()
  local p
  for p in "${VANDRELL_PACKAGES[@]}"; do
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
