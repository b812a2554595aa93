#!/usr/bin/env bash
# Builds the SFML the show's own build (build/ and the other Linux build
# folders) stands on: SFML 3 from its pinned source (scripts/deps-common.sh),
# static, against Debian's FreeType, Vorbis, Ogg and FLAC, which
# scripts/install-deps.sh installs. CMake runs it when it configures and
# finds no SFML 3 installed.
#
# The prefix lives outside the clone, under ${ZOLKE_CACHE:-~/.cache/zolke},
# named by a hash of this script and of scripts/deps-common.sh: it is built
# only when missing or when either changes. It prints the prefix on
# standard output, and its progress on standard error.
#
# usage: scripts/sfml-deps.sh [--print-prefix]
#   --print-prefix  print the prefix if it is built, fail if not; build nothing
# ZOLKE_SFML_ARCHIVE  SFML's source archive (default: ../shared/deps/ beside
#                     the project)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
source "$repo/scripts/deps-common.sh"
depsPrefix sfml-deps sfml

depsBegin "${1:-}" gcc g++ cmake tar sha256sum
cmakeArgs=(-DCMAKE_POSITION_INDEPENDENT_CODE=ON)

buildSfml

depsFinish
