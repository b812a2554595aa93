#!/usr/bin/env bash
# Start-up cost: the time from the program's start to its loop clock's start
# (window, GL, every scene built), as the program reports it with
# --report-timeline. Plays the show RUNS times (default 5) in a virtual
# display, each closed as soon as its window is there, and prints every
# figure and the median. A figure, not a test: it grows on a busy machine.
#
# usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default: build, 5)
set -euo pipefail
if [ -z "${ZOLKE_IN_XVFB:-}" ]; then
    exec env ZOLKE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
runs="${2:-5}"
cmake --build "$build" -j2 --target zolke content close_window >/dev/null

# The sound on SFML's null device, a sound card's clock on any machine:
# no device listed (ALSA with an empty configuration, PulseAudio out of reach).
: >"$build/startup-alsa.conf"
figures=()
for _ in $(seq "$runs"); do
    (cd "$build" && ALSA_CONFIG_PATH="$build/startup-alsa.conf" PULSE_SERVER="unix:$build/no-pulseaudio-here" \
        ./zolke --report-timeline >"$build/startup.out" 2>/dev/null) &
    pid=$!
    until xdotool search --onlyvisible --name '^ZOLKE$' >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            echo "startup: zolke ended (status $status) before its window appeared" >&2
            exit 1
        fi
        sleep 0.05
    done
    # The close request waits in the queue while the scenes are built; the
    # first frame ends the show.
    "$build/tests/app/close_window" ZOLKE
    wait "$pid"
    figure=$(sed -n 's/^loop clock started \([0-9.]*\) s after program start,.*/\1/p' "$build/startup.out")
    echo "start-up: $figure s"
    figures+=("$figure")
done
rm -f "$build/startup.out" "$build/startup-alsa.conf"
printf '%s\n' "${figures[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "median start-up of %d runs: %s s\n", NR, v[int((NR + 1) / 2)] }'
