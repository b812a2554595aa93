#!/usr/bin/env bash
# Builds the show's web page with emscripten (cmake/Web.cmake): the page
# ends up in BUILD/web/ (default build-web/web/). Its content is the Res/ a
# Linux build made: RES if given, else build/Res, which the Linux build in
# build/ makes first if it is missing or out of date.
#
# usage: scripts/web-build.sh [RES [BUILD]]
set -euo pipefail
cd "$(dirname "$0")/.."

res="${1:-}"
build="${2:-build-web}"
if [ -z "$res" ]; then
    echo "web-build: the content (build/Res)"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j"$(nproc)" --target content
    res="$PWD/build/Res"
fi
# emscripten's tools take their modules from Debian's node packages, which
# another node on the PATH (NodeSource's, say) does not look in.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
echo "web-build: the page ($build/web)"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZOLKE_RES_DIR="$(realpath "$res")" >/dev/null
cmake --build "$build" -j"$(nproc)"
