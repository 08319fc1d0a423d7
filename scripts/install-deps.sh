#!/usr/bin/env bash
# Installs the Debian packages that are missing: those that building and running the viewer
# needs, and with --tests also those of the tests, the benchmarks, the sanitizer and fuzzing
# runs and the format check.
set -euo pipefail
packages=(
  cmake g++ pkg-config make
  qt6-base-dev libturbojpeg0-dev
  fonts-comic-neue
)
if [ "${1:-}" = --tests ]; then
  packages+=(
    libgtest-dev libbenchmark-dev libxcb1-dev
    libjpeg-turbo-progs xvfb xauth xdotool x11-apps python3 python3-xlib desktop-file-utils
    clang clang-format libclang-rt-14-dev valgrind
  )
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--tests]" >&2
  exit 2
fi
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
