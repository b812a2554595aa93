#!/usr/bin/env bash
# Plays the real program headless and checks how it ends.
#   show_test.sh BUILD_DIR CLOSE_WINDOW_TOOL full|escape|close
# full:   the show ends by itself 59-62 s after start, status 0, and Mesa
#         (MESA_DEBUG=1) reports no GL error on the way;
# escape: Escape during the lead-in ends it within a second, status 0;
# close:  closing the window ends it within a second, status 0.
set -euo pipefail
if [ -z "${ZOLKE_IN_XVFB:-}" ]; then
    exec env ZOLKE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
build=$1 closer=$2 mode=$3
log=$(mktemp)
trap 'rm -f "$log"' EXIT

run() {
    cd "$build"
    local start end status=0
    start=$(date +%s.%N)
    ALSOFT_DRIVERS=null MESA_DEBUG=1 ./zolke 2>"$log" &
    local pid=$!
    if [ "$mode" != full ]; then
        # Act as soon as the window is there and has the keyboard: that is
        # before or inside the lead-in.
        local window=""
        for _ in $(seq 200); do
            window=$(xdotool search --onlyvisible --name '^ZOLKE$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
            sleep 0.05
        done
        [ -n "$window" ] || { echo "FAIL: no window appeared"; kill "$pid"; return 1; }
        xdotool windowfocus --sync "$window"
        start=$(date +%s.%N)
        # Escape is held as a person holds it, until the show has ended: a
        # press and release within one poll would not count. Both the key
        # and the close request wait in the event queue while the scenes
        # load, so the time measured includes what is left of loading.
        if [ "$mode" = escape ]; then
            xdotool keydown Escape
            for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
            xdotool keyup Escape
        else
            "$closer" ZOLKE
        fi
    fi
    wait "$pid" || status=$?
    end=$(date +%s.%N)
    elapsed=$(echo "$end - $start" | bc)
    echo "mode=$mode status=$status elapsed=${elapsed}s"
    sed 's/^/zolke: /' "$log"
    [ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; return 1; }
    case $mode in
        full) (( $(echo "$elapsed >= 59 && $elapsed <= 62" | bc) )) || { echo "FAIL: show took ${elapsed}s"; return 1; }
              ! grep -q "Mesa: User error" "$log" || { echo "FAIL: GL errors during the show"; return 1; } ;;
        *)    (( $(echo "$elapsed <= 1" | bc) )) || { echo "FAIL: took ${elapsed}s to end"; return 1; } ;;
    esac
}

run
