#!/usr/bin/env bash
# Sets up what is missing (Debian 12, as root or with sudo), builds, and starts the viewer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh build -DBUILD_TESTING=OFF -DVCR_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on. Run it under a virtual X server (Debian's xvfb and xauth):" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' build/viewer/bolvinet-vcr" >&2
  exit 1
fi
exec build/viewer/bolvinet-vcr
