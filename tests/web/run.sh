#!/usr/bin/env bash
# The web stage of ./test.sh, after the Linux stages (it needs build/ with
# its program and content): builds the show's page with emscripten into
# build-web/web/ (scripts/web-build.sh, from build/Res), and plays it in
# three browser engines, served on 127.0.0.1 by the driver itself
# (tests/web/web_test.py): Debian's headless Chromium over the DevTools
# protocol, Firefox ESR over Marionette and WebKitGTK's MiniBrowser over
# WebDriver, both on an Xvfb of the driver's own. In each: stills against
# the Linux build's, a live run to the end, the ways to end the show, and
# its sound after a Play click, recorded from a PulseAudio null sink the
# driver starts and held against the music; in Chromium also a phone's
# page, the title card, the sound suspended, played again and missing,
# and the messages of a browser or a download that cannot play it; in
# Firefox a tab hidden in mid-show. The driver ends the browsers, sound servers and displays
# it starts whatever happens; Chromium ends by itself if the driver is
# killed, as its protocol pipe closes.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh web
scripts/web-build.sh
tests/web/web_test.py build build-web/web
