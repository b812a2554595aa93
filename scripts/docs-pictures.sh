#!/usr/bin/env bash
# Remakes the pictures of the README and of docs/ from the show itself,
# through its still captures (drawn as the show draws them, 4x
# multisampled, then box-filtered down by ffmpeg): docs/scenes.png, the
# README's five scenes at 3, 17, 30.5, 41 and 57 s of music, and
# docs/logo-strip.png, content.md's six frames of the logo scene at 31, 35,
# 40, 46, 49.7 and 50.6 s. Needs a build with its content (./run.sh or
# ./test.sh makes one); no display is needed.
#
# usage: scripts/docs-pictures.sh [BUILD_DIR]   (default: build)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
cmake --build "$build" -j"$(nproc)" --target zolke content >/dev/null
stills="$(mktemp -d)"
trap 'rm -rf "$stills"' EXIT

# strip NAME SIZE TIMES: stills at TIMES, each box-filtered to 320x180, side by side.
strip() {
    local name=$1 size=$2 times=$3 count
    count=$(tr ',' '\n' <<<"$times" | wc -l)
    (cd "$build" && ./zolke --capture "$stills/$name" --at "$times" --size "$size" >/dev/null)
    ffmpeg -v error -y -pattern_type glob -i "$stills/$name/*.png" \
        -vf "scale=320:180:flags=area,tile=${count}x1" -frames:v 1 "$repo/docs/$name.png"
    echo "docs-pictures: docs/$name.png"
}

strip scenes 640x360 3,17,30.5,41,57
strip logo-strip 1920x1080 31,35,40,46,49.7,50.6
