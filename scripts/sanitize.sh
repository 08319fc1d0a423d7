#!/usr/bin/env bash
# Builds the whole program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (g++) into build-asan, and runs every test there; any report fails the run.
#   scripts/sanitize.sh [BUILD_DIR] [ctest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-asan}"
shift || true
./scripts/build.sh "$dir" -DVCR_SANITIZE=ON -DVCR_BENCH=OFF -DBUILD_TESTING=ON
# Leaks that Qt's and fontconfig's own caches keep until exit are suppressed by name; ours are not.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)" "$@"
