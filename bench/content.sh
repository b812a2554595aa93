#!/usr/bin/env bash
# Measures the content tools against their quality goals and prints the
# figures: encoder fidelity, time and CPU time on a 16:9 photograph (the
# centre 16:9 crop of scikit-image's astronaut.png, which squ-encode and
# squ-render make themselves by scaling to cover), the music's loudness and
# peaks (through ffmpeg's EBU R128 meter) and onsets at the cues, and the
# time a fresh build takes to make Res/.
#
# usage: bench/content.sh [BUILD_DIR]   (default: build-content beside this script's repo)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build-content}"
tools="$build/tools"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

astronaut=/usr/lib/python3/dist-packages/skimage/data/astronaut.png
if [[ ! -f "$astronaut" ]]; then
    echo "== installing python3-skimage for its astronaut.png"
    "$repo/scripts/install-deps.sh" content-bench
fi

echo "== building the tools"
cmake --build "$build" -j2 --target squ-encode squ-render synth > /dev/null

# The encoder's figure: RMSE over R, G and B in 0..1 at 480x270 between the
# reference (the centre 16:9 crop, box-filtered to 480x270) and the squares
# drawn box-filtered to 480x270 (16 samples per pixel on a 4x4 grid, which is
# the 1920x1080 canvas at one sample per canvas pixel, averaged 4x4).
echo "== encoder: astronaut.png (centre 16:9 crop), 1500 squares, default settings (2 threads)"
TIMEFORMAT="wall %R s, CPU %U s user + %S s system"
{ time "$tools/squ-encode" "$astronaut" --count 1500 --out "$work/astronaut.squ" | tail -1; } 2>&1
"$tools/squ-render" "$work/astronaut.squ" --size 480x270 --samples 16 --out "$work/astronaut-box.png" \
    --compare "$astronaut" | tail -1 | sed 's/^/RMSE at 480x270, both pictures box-filtered (the figure): /'
"$tools/squ-render" "$work/astronaut.squ" --size 480x270 --samples 1 --out "$work/astronaut-centre.png" \
    --compare "$astronaut" | tail -1 | sed 's/^/RMSE at 480x270, one sample at each pixel centre (what the encoder scores): /'

echo "== music"
"$tools/synth" --out "$work/audio.wav" --cues
if command -v ffmpeg > /dev/null; then
    ffmpeg -nostats -hide_banner -i "$work/audio.wav" -af ebur128=peak=true+sample -f null - 2>&1 |
        grep -E '^\s+(I:|Peak:)' | sed 's/^ */ffmpeg ebur128 /'
else
    echo "(ffmpeg not installed: no independent loudness reading)"
fi

echo "== fresh build of Res/ (tools compiled from scratch, -j2)"
fresh="$work/fresh"
cmake -S "$repo" --preset default -B "$fresh" -DZOLKE_TESTS=OFF > /dev/null
{ time cmake --build "$fresh" -j2 --target content > /dev/null; } 2>&1 | sed 's/^/content target, tools included: /'
{ time cmake --build "$fresh" -j2 --target content > "$work/rebuild.log"; } 2>&1 | sed 's/^/unchanged rebuild: /'
echo "files remade by the unchanged rebuild: $(grep -c -E 'Encoding|Painting|Rendering|Pairing' "$work/rebuild.log" || true)"
