#!/usr/bin/env bash
# Plays the show: installs what is missing, builds the program and its
# content, and runs build/zolke from build/. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target zolke content

cd build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display here; playing inside a virtual display (xvfb-run) with OpenAL's null driver, so the show runs silently"
    exec env ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" ./zolke "$@"
fi
exec ./zolke "$@"
