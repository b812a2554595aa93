#!/usr/bin/env bash
# Runs every test headless: installs what is missing, builds everything
# (program, content, tests), runs the test suites, runs them again built with
# the address and undefined-behaviour sanitizers, then the fuzzers for a
# bounded time, then builds the standalone Linux program of the release
# archive and runs it in a bare desktop chroot, then cross-builds the 64-bit
# Windows program and runs it under Wine, then builds the show's web page
# and plays it in Chromium, Firefox and WebKitGTK.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
tests/sanitizer/run.sh
if [ -x tests/fuzz/run.sh ]; then
    tests/fuzz/run.sh
fi
tests/release/run.sh
tests/windows/run.sh
tests/web/run.sh
