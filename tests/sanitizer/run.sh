#!/usr/bin/env bash
# Builds everything again with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build directory of its own (build-sanitize, or $ZOLKE_SANITIZE_BUILD),
# with the GL-object count on (zolke_gl_count), and runs the tests there: the
# unit and GL tests, and one whole show that must delete every GL object it
# made. The end-to-end cases and the party video of the normal build are not
# run again here, and the content tools' own code is not instrumented
# (CMakeLists.txt says why).
# Any sanitizer report fails the run; none is suppressed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${ZOLKE_SANITIZE_BUILD:-$root/build-sanitize}"

cmake -S "$root" --preset sanitize -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^(show|video)/'
