#!/usr/bin/env bash
# Runs every test headless: installs what is missing, builds everything
# (program, content, tests), runs the test suites, then the fuzzers for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
if [ -x tests/fuzz/run.sh ]; then
    tests/fuzz/run.sh
fi
