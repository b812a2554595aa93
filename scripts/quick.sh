#!/usr/bin/env bash
# The quick loop after a change: builds everything in build/ that changed
# (the program, its content, the tools, the tests and the benchmarks;
# configured with the preset `default` the first time), then runs the unit
# and GL tests, which need no display and encode no video: about three
# minutes with build/ warm on two cores shared with other builds.
# ./test.sh stays the whole suite.
#
# usage: scripts/quick.sh [CTEST_ARGS...]   e.g. scripts/quick.sh -R Scene1
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ]; then
    cmake --preset default >/dev/null
fi
cmake --build build -j"$(nproc)"
ctest --test-dir build -L 'unit|gl' -j"$(nproc)" --output-on-failure "$@"
