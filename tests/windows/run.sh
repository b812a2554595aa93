#!/usr/bin/env bash
# The Windows stage of ./test.sh, after the Linux stages (it needs build/
# with its program and content): cross-builds zolke.exe and its console twin
# zolke.com with MinGW-w64 (build-win64/, the preset `windows`, against the
# libraries of scripts/windows-deps.sh, built once into a cache outside the
# clone; a warm folder rebuilds only what changed),
# checks what they import, makes the release zip, checks its licence texts
# (tests/release/licences_test.py), and runs the Windows
# build from an unpacked copy of it under Wine on a virtual display
# (tests/windows/wine_test.py), with a stand-in for ffmpeg.exe.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh windows
ZOLKE_WIN_DEPS="$(scripts/windows-deps.sh)"
export ZOLKE_WIN_DEPS
source scripts/prefix-build.sh
configureOnPrefix windows build-win64 "$ZOLKE_WIN_DEPS" cmake/MinGW64.cmake
cmake --build build-win64 -j"$(nproc)"
scripts/check-imports.sh build-win64/zolke.exe build-win64/zolke.com
(cd build-win64 && rm -rf package && cpack >/dev/null)
tests/release/licences_test.py build-win64/package/zolke-*-win64.zip
# The stand-in for ffmpeg.exe that the video cases put on Wine's PATH.
mkdir -p build-win64/stand-ins
x86_64-w64-mingw32-gcc-posix -O2 -Wall -municode -o build-win64/stand-ins/ffmpeg.exe tests/windows/fake_ffmpeg.c
# The driver reads the show's times from the Linux build, which writes them
# (the cross build runs none of its own programs).
cmake --build build --target show_times_json >/dev/null
tests/windows/wine_test.py build build-win64/package/zolke-*-win64.zip build-win64/stand-ins
