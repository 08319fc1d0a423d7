#!/usr/bin/env bash
# Configures and builds into the given folder (default: build); further arguments go to cmake.
# With VCR_WERROR=1 in the environment (as CI runs it) a warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
werror=OFF
[ "${VCR_WERROR:-0}" = 1 ] && werror=ON
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" "$@" > /dev/null
cmake --build "$dir" -j"$(nproc)"
