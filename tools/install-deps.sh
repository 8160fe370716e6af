#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Does nothing when all of them are there; uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  # toolchain (clang-format 14 for the format check)
  g++ cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  # libraries the game links
  libsdl2-dev libepoxy-dev libfreetype-dev libopenal-dev libopenal1 libsndfile1-dev
  libspng-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev libzstd-dev libbox2d-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # window tests: a virtual display, synthetic input, screenshots, software OpenGL
  xvfb xauth xdotool x11-utils imagemagick libgl1-mesa-dri mesa-utils procps
  # map interoperability checks (Tiled's command-line renderer)
  tiled
  # asset tools
  python3 python3-numpy python3-pil python3-cairo sox vorbis-tools fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
