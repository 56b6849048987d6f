#!/usr/bin/env bash
# JPEG decoding speed: cImage::Load in the x86_64 build under Wine against
# the host's djpeg, on the same 12-megapixel picture (4000x3000 plasma,
# quality 90, made once and kept in ${TMPDIR:-/tmp}). Prints both medians
# and their ratio.
# Usage: bench/jpeg_bench.sh [RUNS]   (default 9)
# Needs scripts/build x86_64, ImageMagick's convert, cjpeg and djpeg.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
prefix=$root/build/x86_64/wineprefix
bench=$root/build/x86_64/bin/image_bench.exe
picture=${TMPDIR:-/tmp}/vmx-bench-12mp.jpg

if [ ! -f "$picture" ]; then
    echo "making $picture ..."
    convert -seed 7 -size 4000x3000 plasma:fractal -blur 0x1 ppm:- | cjpeg -quality 90 >"$picture.part"
    mv "$picture.part" "$picture"
fi

median() {
    sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'
}

djpeg_ms=$(
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s.%N)
        djpeg "$picture" >/dev/null
        end=$(date +%s.%N)
        echo "($end - $start) * 1000" | bc
    done | median
)

source "$root/scripts/wine-env.sh"
use_wine_prefix "$prefix"
output=$("$root/scripts/wine-run" "$prefix" "$bench" "$(winepath -w "$picture")" "$runs")
echo "$output"
load_ms=$(echo "$output" | awk '/cImage::Load median:/ { print $3 }')

printf 'djpeg (host) median:         %.1f ms (of %d)\n' "$djpeg_ms" "$runs"
printf 'cImage::Load (Wine) median:  %.1f ms (of %d)\n' "$load_ms" "$runs"
printf 'cImage::Load / djpeg:        %.2f\n' "$(echo "$load_ms / $djpeg_ms" | bc -l)"
