#!/usr/bin/env bash
# Makes the release in dist/: zolke-VERSION-win64.zip (the 64-bit Windows
# build, cross-compiled with MinGW-w64), zolke-VERSION-linux-x86_64.tar.gz,
# and SHA256SUMS. The content (Res/) is made once, on Linux, and both
# archives ship the same bytes. Installs what is missing (as root or through
# sudo) and builds the Windows libraries into a cache outside the clone the
# first time (scripts/windows-deps.sh, ~6 min).
#
# usage: scripts/release.sh [--video]
#   --video  also the video a party takes (1920x1080, 30 fps, H.264 Main 4.1
#            in two passes, AAC), beside the archives in dist/, never inside
#            them (about half an hour without a graphics card)
set -euo pipefail
cd "$(dirname "$0")/.."

video=false
case "${1:-}" in
    "") ;;
    --video) video=true ;;
    *) echo "release: unknown option '$1' (usage: $0 [--video])" >&2; exit 2 ;;
esac

scripts/install-deps.sh windows
echo "release: the Linux build and the content (build-release/)"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZOLKE_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target zolke content
echo "release: the Windows libraries"
prefix="$(scripts/windows-deps.sh)"
# Configured afresh: a new prefix must not meet library paths cached from an old one.
echo "release: the Windows build (build-release-win64/)"
cmake --fresh -S . -B build-release-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DZOLKE_WIN_DEPS="$prefix" -DZOLKE_RES_DIR="$PWD/build-release/Res" -DZOLKE_ICON="$PWD/build-release/zolke.ico" >/dev/null
cmake --build build-release-win64 -j"$(nproc)"
scripts/check-imports.sh build-release-win64/zolke.exe build-release-win64/zolke.com

rm -rf dist
mkdir -p dist
for build in build-release build-release-win64; do
    (cd "$build" && rm -rf package && cpack >/dev/null)
    mv "$build"/package/zolke-* dist/
done
if $video; then
    version="$(build-release/zolke --version | cut -d' ' -f2)"
    echo "release: the party's video"
    (cd build-release && ./zolke --capture "../dist/zolke-$version-1080p30.mp4" --video party)
fi
(cd dist && sha256sum zolke-* >SHA256SUMS)
echo "release: in dist/:"
ls -l dist
