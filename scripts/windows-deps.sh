#!/usr/bin/env bash
# Builds the libraries zolke.exe links, for 64-bit Windows with MinGW-w64,
# all static: freetype, libogg, libvorbis, flac and CLI11 from Debian's
# source packages, and SFML 3 from its pinned source, plus each library's
# licence texts under share/licenses/NAME/ (scripts/deps-common.sh has the
# shared steps). The program then needs no DLL but Windows' own.
#
# The prefix lives outside the clone, under ${ZOLKE_CACHE:-~/.cache/zolke},
# named by a hash of this script, of scripts/deps-common.sh and of
# cmake/MinGW64.cmake: it is built only when missing or when one of them
# changes (~6 min on two cores). It prints the prefix on standard output,
# and its progress on standard error.
#
# usage: scripts/windows-deps.sh [--print-prefix]
#   --print-prefix  print the prefix if it is built, fail if not; build nothing
# ZOLKE_SFML_ARCHIVE   SFML's source archive (default: ../shared/deps/ beside
#                      the project)
# ZOLKE_DEBIAN_MIRROR  the archive to take sources from (default: the one in
#                      /etc/apt/sources.list.d)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
source "$repo/scripts/deps-common.sh"
toolchain="$repo/cmake/MinGW64.cmake"
depsPrefix windows-deps win64-deps "$toolchain"

depsBegin "${1:-}" x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix cmake \
    tar sha256sum dpkg-source apt-get
cmakeArgs=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZOLKE_WIN_DEPS="$stage")

fetchSources freetype libogg libvorbis flac cli11

freetype="$(unpack freetype)"
build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
licenses freetype "$freetype/LICENSE.TXT" "$freetype/docs/FTL.TXT" "$freetype/docs/GPLv2.TXT"

ogg="$(unpack libogg)"
build libogg "$ogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
licenses libogg "$ogg/COPYING"

vorbis="$(unpack libvorbis)"
build libvorbis "$vorbis"
licenses libvorbis "$vorbis/COPYING"

# Without the stack protector and fortify options the static libFLAC needs no
# libssp, which would otherwise leave __stack_chk_fail unresolved in the program.
flac="$(unpack flac)"
build flac "$flac" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
licenses flac "$flac/COPYING.Xiph"

cli11="$(unpack cli11)"
build cli11 "$cli11" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
licenses cli11 "$cli11/LICENSE"

# Windows has no system copies of the codecs: SFML takes the prefix's.
buildSfml -DSFML_USE_STATIC_STD_LIBS=ON

# The program links MinGW-w64's winpthreads statically; its notice travels too.
licenses mingw-w64 /usr/share/doc/mingw-w64-x86-64-dev/copyright

depsFinish
