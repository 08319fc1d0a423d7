#!/usr/bin/env bash
# Render the 36 frame pictures of Bolvinet VCR with POV-Ray and encode them as JPEG.
#
#   tools/render-frames/render-frames.sh            render into frames/ (Image1.jpg .. Image36.jpg)
#   tools/render-frames/render-frames.sh --check    render into tools/render-frames/out/check/
#                                                   and compare byte for byte with frames/
#   tools/render-frames/render-frames.sh --dest DIR render into DIR
#
# Image k, k = 1..18: the "8:1" set at cycle position k - 1; k = 19..36: the "15:1" set at
# position k - 19. Each frame is rendered by its own POV-Ray process on one thread, with
# antialiasing and area lights without jitter, so the pixels repeat exactly; frames run in
# parallel, JOBS at a time (default: the number of cores).
#
# Needs: povray (Debian package povray), a C and C++ compiler, libjpeg (libjpeg62-turbo-dev) and
# TurboJPEG (libturbojpeg0-dev) for the frame check. Intermediate files go to
# tools/render-frames/out/ (ignored).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$here/out"
dest="$root/frames"
check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=1; dest="$out/check" ;;
    --dest) dest="$2"; shift ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done
jobs=${JOBS:-$(nproc)}

for tool in povray cc c++; do
  command -v "$tool" >/dev/null || { echo "render-frames: $tool not found" >&2; exit 1; }
done

mkdir -p "$out/work" "$dest"
dest=$(cd "$dest" && pwd)
cc -O2 -Wall -Wextra -o "$out/jpeg-encode" "$here/jpeg-encode.c" -ljpeg
# The checks the frames' tests make of each file (tests/frames/frame_file_check.h).
c++ -std=c++20 -O2 -Wall -Wextra -I"$root/tests" -I"$root/tests/frames" -o "$out/frame-check" \
  "$root/tests/frames/frame_check_main.cpp" "$root/tests/frames/frame_file_check.cpp" \
  "$root/tests/support/bytes.cpp" -lturbojpeg
# POV-Ray's default file-I/O policy lets it read and write only in its working directory
# (not below it), so the scene is copied into the work directory and rendered there.
cp "$here/machine.pov" "$out/work/machine.pov"

render_one() {
  local k=$1 ratio pos t0 t1 cpu
  if [ "$k" -le 18 ]; then ratio=8; pos=$((k - 1)); else ratio=15; pos=$((k - 19)); fi
  t0=$(date +%s.%N)
  TIMEFORMAT=%U
  { time (cd "$OUT/work" && povray -D -V +Imachine.pov +O"Image$k.ppm" +FP +W600 +H700 \
      +A0.05 +AM2 +R3 -J +WT1 Dither=off File_Gamma=sRGB +Q9 \
      Declare=Pos=$pos Declare=Ratio=$ratio >"Image$k.log" 2>&1); } 2>"$OUT/work/Image$k.cpu" ||
    { echo "povray failed for Image$k, see $OUT/work/Image$k.log" >&2; return 1; }
  "$OUT/jpeg-encode" "$OUT/work/Image$k.ppm" "$DEST/Image$k.jpg"
  rm -f "$OUT/work/Image$k.ppm"
  t1=$(date +%s.%N)
  cpu=$(cat "$OUT/work/Image$k.cpu")
  printf 'Image%-2d  ratio %2d:1  position %2d  %6.1f s (%5.1f s CPU)  %7d bytes\n' "$k" "$ratio" "$pos" \
    "$(awk "BEGIN {print $t1 - $t0}")" "$cpu" "$(stat -c %s "$DEST/Image$k.jpg")"
}
export -f render_one
export OUT="$out" DEST="$dest"

start=$(date +%s.%N)
seq 1 36 | xargs -P "$jobs" -I{} bash -c 'render_one {}'
end=$(date +%s.%N)
printf 'all 36 frames in %.1f s on %d parallel jobs\n' "$(awk "BEGIN {print $end - $start}")" "$jobs"
cat "$out"/work/Image*.cpu | awk '{t += $1; if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1}
  END {printf "render CPU time per frame: min %.1f s, max %.1f s, mean %.1f s\n", min, max, t / NR}'


files=()
for k in $(seq 1 36); do files+=("$dest/Image$k.jpg"); done
"$out/frame-check" "${files[@]}" >"$out/frame-check.log" ||
  { grep -v ': [0-9]* bytes, ok$' "$out/frame-check.log" >&2; echo "frame check failed" >&2; exit 1; }
tail -n 3 "$out/frame-check.log"
total=$(stat -c %s "${files[@]}" | awk '{t += $1; if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1}
  END {printf "sizes: min %d, max %d, total %d bytes", min, max, t}')
echo "$total"

if [ "$check" = 1 ]; then
  differ=0
  for k in $(seq 1 36); do
    cmp -s "$dest/Image$k.jpg" "$root/frames/Image$k.jpg" || { echo "  Image$k.jpg differs" >&2; differ=$((differ + 1)); }
  done
  if [ "$differ" -ne 0 ]; then
    echo "check: $differ of the 36 rendered files differ from frames/" >&2
    exit 1
  fi
  echo "check: all 36 files are byte for byte the same as frames/"
fi
