#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, if any is missing.
set -euo pipefail
packages=(
  cmake g++ pkg-config make
  qt6-base-dev libxcb1-dev libturbojpeg0-dev libjpeg-turbo-progs
  libgtest-dev libbenchmark-dev
  fonts-comic-neue
  xvfb xdotool x11-apps python3 python3-xlib
  desktop-file-utils
  clang clang-format libclang-rt-14-dev valgrind
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
