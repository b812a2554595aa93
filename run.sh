#!/usr/bin/env bash
# Plays the show: installs what is missing, builds the program and its
# content, and runs build/zolke from build/. Arguments go to the program.
# Without a display and without arguments it renders the show into a video.
# With --web it builds the show's web page instead (build-web/web/) and
# serves it on http://127.0.0.1:8080/ until stopped.
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = --web ]; then
    scripts/install-deps.sh web
    scripts/web-build.sh
    echo "run.sh: the show's page is on http://127.0.0.1:8080/ (Ctrl-C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 8080 --directory build-web/web
fi

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build build -j"$(nproc)" --target zolke content

cd build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
    video=zolke-640x360.mp4
    echo "run.sh: no display here; rendering the show offline into a video instead (640x360 at 30 fps, with the music)"
    ./zolke --capture "$video" --size 640x360 --fps 30
    echo "run.sh: the show is in $PWD/$video"
    echo "run.sh: for the full 1920x1080 60 fps video (much slower): (cd $PWD && ./zolke --capture show.mp4)"
    exit 0
fi
exec ./zolke "$@"
