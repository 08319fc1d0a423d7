#!/usr/bin/env bash
# Sets up what is missing (Debian 12, as root or with sudo), builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --tests
./scripts/build.sh build -DBUILD_TESTING=ON -DVCR_BENCH=ON
ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
./scripts/sanitize.sh build-asan
./scripts/fuzz.sh 60
