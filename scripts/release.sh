#!/usr/bin/env bash
# Makes the release in dist/: zolke-VERSION-win64.zip (the 64-bit Windows
# build, cross-compiled with MinGW-w64), zolke-VERSION-linux-x86_64.tar.gz
# (the standalone Linux program, which a desktop runs as installed),
# zolke-VERSION-web.zip (the web page, built with emscripten: static files
# for any web server or game-hosting site),
# zolke-VERSION-source.tar.gz (the program's own source as committed, and
# BUILDING.txt: how every library linked into the programs was built) and
# SHA256SUMS. The content (Res/) is made once, on Linux, and every archive
# ships the same bytes (the web page its music as Ogg Vorbis). Installs what
# is missing (as root or through sudo) and builds the libraries into a cache
# outside the clone the first time (scripts/linux-deps.sh and
# scripts/windows-deps.sh).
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

scripts/install-deps.sh windows standalone release web
# The source archive is git's HEAD: say so now, not after the builds.
if ! git rev-parse --verify --quiet HEAD >/dev/null 2>&1; then
    echo "release: the source archive is made from git's HEAD; run this in a git clone of the project" >&2
    exit 1
fi
source scripts/prefix-build.sh
echo "release: the Linux libraries"
linuxPrefix="$(scripts/linux-deps.sh)"
export ZOLKE_LINUX_DEPS="$linuxPrefix"
echo "release: the standalone Linux build and the content (build-release/)"
configureOnPrefix release-standalone build-release "$linuxPrefix"
cmake --build build-release -j"$(nproc)" --target zolke content
echo "release: the Windows libraries"
windowsPrefix="$(scripts/windows-deps.sh)"
export ZOLKE_WIN_DEPS="$windowsPrefix"
echo "release: the Windows build (build-release-win64/)"
configureOnPrefix release-windows build-release-win64 "$windowsPrefix" cmake/MinGW64.cmake
cmake --build build-release-win64 -j"$(nproc)"
scripts/check-imports.sh build-release-win64/zolke.exe build-release-win64/zolke.com
echo "release: the web page (build-release-web/)"
scripts/web-build.sh release-web

rm -rf dist
mkdir -p dist
for build in build-release build-release-win64 build-release-web; do
    (cd "$build" && rm -rf package && cpack >/dev/null)
    mv "$build"/package/zolke-* dist/
done
version="$(build-release/zolke --version | cut -d' ' -f2)"
for archive in dist/zolke-*; do
    scripts/check-licenses.sh "$archive"
done
checked="$(mktemp -d)"
trap 'rm -rf "$checked"' EXIT
tar -xzf "dist/zolke-$version-linux-x86_64.tar.gz" -C "$checked"
scripts/check-linux-symbols.sh "$checked"

echo "release: the source archive"
git diff --quiet HEAD -- || echo "release: the working tree differs from HEAD; the source archive holds HEAD" >&2
source="$checked/zolke-$version-source"
mkdir -p "$source"
git archive HEAD | tar -x -C "$source"
# SFML's pinned version and archive.
source scripts/deps-common.sh
{
    echo "The libraries linked into zolke $version's programs, and how they were built"
    echo
    echo "SFML $sfmlVersion is built from its release archive (SHA-256 $sfmlArchiveSha256,"
    echo "the tag $sfmlVersion of $sfmlRepository, commit $sfmlTagCommit),"
    echo "the others from Debian 12's source packages of the same names, all of them"
    echo "by scripts/linux-deps.sh and scripts/windows-deps.sh (with"
    echo "scripts/deps-common.sh), with these compilers:"
    gcc --version | head -1
    x86_64-w64-mingw32-g++-posix --version | head -1
    for side in "Linux:$linuxPrefix" "Windows:$windowsPrefix"; do
        echo
        echo "${side%%:*}, each library's CMake configuration:"
        cat "${side#*:}/share/zolke-build-flags.txt"
    done
} >"$source/BUILDING.txt"
tar -czf "dist/zolke-$version-source.tar.gz" -C "$checked" "zolke-$version-source"

if $video; then
    echo "release: the party's video"
    (cd build-release && ./zolke --capture "../dist/zolke-$version-1080p30.mp4" --video party)
fi
(cd dist && sha256sum zolke-* >SHA256SUMS)
echo "release: in dist/:"
ls -l dist
