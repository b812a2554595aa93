#!/usr/bin/env bash
# Fuzzes the SQU readers: builds the libFuzzer targets with clang and
# AddressSanitizer in a build directory of their own (build-fuzz, or
# $ZOLKE_FUZZ_BUILD), writes the seed corpus from code, then runs each target
# for $ZOLKE_FUZZ_SECONDS seconds (default 60). No single allocation may pass
# 256 MB (a damaged count must never size a buffer); the 2 GB total cap leaves
# room for the sanitizer's own bookkeeping, which grows as the corpus does.
# Fails on the first crash, sanitizer report, hang or memory overrun; the
# input that caused it is left in the build directory's fuzz/ folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${ZOLKE_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${ZOLKE_FUZZ_SECONDS:-60}"

cmake -S "$root" --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target squ_fuzz squ_fuzz_seeds

corpus="$build/fuzz/squ-corpus"
mkdir -p "$corpus"
"$build/tests/fuzz/squ_fuzz_seeds" "$corpus"
echo "fuzz: squ_fuzz for ${seconds} s"
"$build/tests/fuzz/squ_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=10 \
    -artifact_prefix="$build/fuzz/" -print_final_stats=1 "$corpus"
