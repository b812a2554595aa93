#!/usr/bin/env bash
# Builds the show's web page with emscripten from a CMake preset, `web` by
# default (build-web/, the page in build-web/web/) or `release-web`. The page
# ships the content a Linux build made (build/Res, or build-release/Res);
# with the `web` preset the Linux build in build/ makes it first if it is
# missing or out of date.
#
# usage: scripts/web-build.sh [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-web}"
case "$preset" in
    web) build=build-web ;;
    release-web) build=build-release-web ;;
    *) echo "web-build: unknown preset '$preset' (usage: $0 [web|release-web])" >&2; exit 2 ;;
esac
if [ "$preset" = web ]; then
    echo "web-build: the content (build/Res)"
    cmake --preset default >/dev/null
    cmake --build build -j"$(nproc)" --target content
fi
# emscripten's tools take their modules from Debian's node packages, which
# another node on the PATH (NodeSource's, say) does not look in.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
echo "web-build: the page ($build/web)"
cmake --preset "$preset" >/dev/null
cmake --build "$build" -j"$(nproc)"
