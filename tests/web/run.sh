#!/usr/bin/env bash
# The web stage of ./test.sh, after the Linux stages (it needs build/ with
# its program and content): builds the show's page with emscripten into
# build-web/web/ (scripts/web-build.sh, from build/Res), serves it on
# 127.0.0.1 and plays it in Debian's headless Chromium, driven over the
# DevTools protocol (tests/web/web_test.py): stills against the Linux
# build's, a live run to the end, the ways to end it, and the messages of
# a browser that cannot play it.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh web
scripts/web-build.sh "$PWD/build/Res"
tests/web/serve.sh build-web/web tests/web/web_test.py build
