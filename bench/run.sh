#!/usr/bin/env bash
# Builds the benchmarks and prints every figure of bench/README.md.
#   bench/run.sh [build folder] [extra CMake arguments, e.g. -DVCR_FRAMES_DIR=/path]
# Uses the display in DISPLAY (an Xvfb there should run with -noreset), or starts Xvfb on a
# free one. Takes a few minutes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build-bench}"
shift || true

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVCR_BENCH=ON "$@" > /dev/null
cmake --build "$build" -j"$(nproc)" --target bolvinet-vcr startup-probe serial-decode \
  decode-bench pass-bench delay-bench > /dev/null
bin="$build/bench"
out="$(mktemp -d)"

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$out/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
fi
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  # -noreset: by default the server starts itself afresh each time its last client leaves,
  # and the next probe run would wait for that at its connection, as no desktop ever does.
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
fi

gbench=(--benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
        --benchmark_out_format=json)

echo "== Start-up (xcb), launch to first frame on screen, against the serial decode"
QT_QPA_PLATFORM=xcb "$here/startup.py" --probe "$bin/startup-probe" --decode "$bin/serial-decode"

echo "== Pieces of loading the window (in process)"
"$bin/decode-bench" "${gbench[@]}" --benchmark_out="$out/decode.json" > /dev/null 2>&1
"$here/summarise.py" decode "$out/decode.json"

echo "== Peak resident memory (xcb)"
QT_QPA_PLATFORM=xcb "$here/peak_memory.py" "$build/viewer/bolvinet-vcr"

for platform in xcb offscreen; do
  echo "== One loop pass without its count ($platform)"
  QT_QPA_PLATFORM=$platform "$bin/pass-bench" "${gbench[@]}" --benchmark_out="$out/pass.json" \
    > /dev/null 2>&1
  "$here/summarise.py" pass "$out/pass.json"
done

echo "== Delay's duration"
"$bin/delay-bench" --benchmark_repetitions=15 --benchmark_out_format=json \
  --benchmark_out="$out/delay.json" > /dev/null 2>&1
"$here/summarise.py" delay "$out/delay.json"
