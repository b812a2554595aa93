#!/usr/bin/env bash
# Measures the content tools against their quality goals and prints the
# figures: encoder fidelity and time on a 16:9 photograph (the centre 16:9
# crop of scikit-image's astronaut.png, which squ-encode makes itself by
# scaling to cover the canvas), the music's loudness and peaks (through
# ffmpeg's EBU R128 meter) and onsets at the cues, and the time a fresh build
# takes to make Res/.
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
    apt-get install -y -qq python3-skimage > /dev/null
fi

echo "== building the tools"
cmake --build "$build" -j2 --target squ-encode squ-render synth > /dev/null

echo "== encoder: astronaut.png (centre 16:9 crop), 1500 squares, 2 threads, 32 refinement passes of 3 fresh climbs"
start=$(date +%s.%N)
"$tools/squ-encode" "$astronaut" --count 1500 --refine-passes 32 --refine-climbs 3 --out "$work/astronaut.squ" | tail -1
end=$(date +%s.%N)
echo "wall time: $(echo "$end - $start" | bc) s"
"$tools/squ-render" "$work/astronaut.squ" --size 480x270 --samples 1 --out "$work/astronaut-quarter.png" \
    --compare "$astronaut" | tail -1 | sed 's/^/at 1\/4 canvas resolution (480x270), one sample per pixel: /'
"$tools/squ-render" "$work/astronaut.squ" --size 480x270 --samples 4 --out "$work/astronaut-quarter4.png" \
    --compare "$astronaut" | tail -1 | sed 's/^/at 480x270 with 4 samples per pixel, as the show draws: /'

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
cmake -S "$repo" -B "$fresh" -DCMAKE_BUILD_TYPE=Release -DZOLKE_TESTS=OFF > /dev/null
start=$(date +%s.%N)
cmake --build "$fresh" -j2 --target content > /dev/null
end=$(date +%s.%N)
echo "content target, tools included: $(echo "$end - $start" | bc) s"
start=$(date +%s.%N)
cmake --build "$fresh" -j2 --target content > "$work/rebuild.log"
end=$(date +%s.%N)
echo "unchanged rebuild: $(echo "$end - $start" | bc) s, files remade: $(grep -c -E 'Encoding|Painting|Rendering|Pairing' "$work/rebuild.log" || true)"
