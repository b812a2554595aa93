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

# intercept_tls_get_addr=0: GCC 12's runtime guesses the extent of a
# dynamic TLS block (the thread-local data of a library loaded at run time,
# here those the GL driver loads) by assuming glibc 2.19's layout whenever
# the block starts 16 bytes into a page, and then takes the two words before
# it for its start and size. Glibc 2.36 keeps no such header: the block is a
# plain malloc'd chunk, and where it lands depends on every allocation
# before it (the environment and arguments included, so it differs between
# ctest and a shell). Where it lands there, LeakSanitizer is told of a range
# such as 0xda8 to 0x1800001eaa and its tracer dies reading it at exit.
# Without the interceptor the leak check still scans every thread's stack,
# registers and static TLS, where the project's own code keeps its data (it
# has no thread-local data of its own); it only skips the loaded libraries'
# dynamic TLS, which could add a false leak report, never hide a real one.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^(show|video)/'
