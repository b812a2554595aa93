#!/usr/bin/env bash
# The web stage of ./test.sh, after the Linux stages (it needs build/ with
# its program and content): builds the show's page with emscripten into
# build-web/web/ (scripts/web-build.sh, from build/Res), and plays it in
# Debian's headless Chromium, served on 127.0.0.1 by the driver itself and
# driven over the DevTools protocol (tests/web/web_test.py): stills against
# the Linux build's, a live run to the end, the ways to end it, and the
# messages of a browser or a download that cannot play it. The driver ends
# the browser it starts whatever happens, and the browser ends by itself if
# the driver is killed, as its protocol pipe closes.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh web
scripts/web-build.sh
tests/web/web_test.py build build-web/web
