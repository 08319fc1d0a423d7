#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz, and runs each for a bounded time through CTest (label "fuzz").
#   scripts/fuzz.sh [SECONDS]            each target SECONDS long (default 60), as CI does
#   FUZZ_BUILD=dir scripts/fuzz.sh ...   another build folder
# For a long run of one target by hand, after this script has built it:
#   build-fuzz/tests/fuzz/picture_fuzz -max_total_time=1800 -timeout=20 -rss_limit_mb=4096 \
#     build-fuzz/tests/fuzz/corpus/picture build-fuzz/tests/fuzz/seeds/picture
# A fault leaves its input in build-fuzz/tests/fuzz/findings/<target>/: mend the fault, then keep
# the input in tests/fuzz/regressions/<target>/, where the ordinary tests run it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
dir="${FUZZ_BUILD:-build-fuzz}"
# Everything is instrumented for coverage; only the fuzz targets link libFuzzer's main.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="$([ "${VCR_WERROR:-0}" = 1 ] && echo ON || echo OFF)" \
  -DVCR_SANITIZE=ON -DVCR_FUZZ=ON -DVCR_BENCH=OFF -DVCR_FUZZ_SECONDS="$seconds" > /dev/null
cmake --build "$dir" -j"$(nproc)" --target description_fuzz picture_fuzz window_fuzz fuzz-seeds
ctest --test-dir "$dir" -L fuzz --output-on-failure --no-tests=error -j3
