#!/usr/bin/env bash
# Builds the libraries the standalone Linux program (the release archive's)
# links, so that it runs on a desktop with none of them installed: freetype,
# libogg, libvorbis and flac from Debian's source packages, and SFML 3 from
# its pinned source, as static, position-independent libraries linked into
# the program. SFML's sound (miniaudio) loads the desktop's PulseAudio or
# ALSA itself at run time. Each library's licence texts go under
# share/licenses/NAME/ (scripts/deps-common.sh has the shared steps).
#
# GCC's C++ runtime stays the system's shared libstdc++ and libgcc_s:
# every desktop has them, and GCC 12 builds need no more than Ubuntu 22.04's
# (GLIBCXX_3.4.30). Debian 12's static libstdc++ would not do: its string
# instantiations pull in std::random_device, which calls arc4random, new in
# glibc 2.36.
#
# The prefix lives outside the clone, under ${ZOLKE_CACHE:-~/.cache/zolke},
# named by a hash of this script and of scripts/deps-common.sh: it is built
# only when missing or when either changes. It prints the prefix on
# standard output, and its progress on standard error.
#
# usage: scripts/linux-deps.sh [--print-prefix]
#   --print-prefix  print the prefix if it is built, fail if not; build nothing
# ZOLKE_SFML_ARCHIVE   SFML's source archive (default: ../shared/deps/ beside
#                      the project)
# ZOLKE_DEBIAN_MIRROR  the archive to take sources from (default: the one in
#                      /etc/apt/sources.list.d)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
source "$repo/scripts/deps-common.sh"
depsPrefix linux-deps linux-deps

depsBegin "${1:-}" gcc g++ cmake tar sha256sum dpkg-source apt-get
cmakeArgs=(-DCMAKE_PREFIX_PATH="$stage" -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

fetchSources freetype libogg libvorbis flac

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

flac="$(unpack flac)"
build flac "$flac" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF
licenses flac "$flac/COPYING.Xiph"

buildSfml

depsFinish
