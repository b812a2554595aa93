#!/usr/bin/env bash
# The standalone Linux stage of ./test.sh, after the Linux stages (it needs
# build/ with its program and content): checks the ELF check on small
# programs (tests/release/symbols_test.py), builds the standalone program
# (build-standalone/, the preset `standalone`, against the libraries of
# scripts/linux-deps.sh, built once into a cache outside the clone; a warm
# folder rebuilds only what changed), makes the release archive, checks
# its licence texts and the symbols and libraries its ELF files need, and
# runs it from an unpacked copy in a bare Debian 12 chroot that holds only
# a desktop's runtime libraries: no SFML, Vorbis, FLAC or Ogg
# (tests/release/chroot_test.py).
#
#   ZOLKE_CHECK_DIR  where the chroot's throwaway copy goes (default /var/tmp)
set -euo pipefail
cd "$(dirname "$0")/../.."

# What a desktop has that the program may use: GL and EGL with Mesa's
# drivers, X11 with Xrandr, Xcursor and Xi, udev, and ALSA for the sound
# (no sound server). The display is an Xvfb outside, reached through its
# abstract socket.
desktop=(libgl1 libegl1 libgl1-mesa-dri libegl-mesa0 libx11-6 libxrandr2 libxcursor1 libxi6 libasound2 libudev1)

scripts/install-deps.sh standalone
tests/release/symbols_test.py
ZOLKE_LINUX_DEPS="$(scripts/linux-deps.sh)"
export ZOLKE_LINUX_DEPS
echo "release-test: the standalone program (build-standalone/)"
source scripts/prefix-build.sh
configureOnPrefix standalone build-standalone "$ZOLKE_LINUX_DEPS"
cmake --build build-standalone -j"$(nproc)" --target zolke
(cd build-standalone && rm -rf package && cpack >/dev/null)
archive="$(echo build-standalone/package/zolke-*-linux-*.tar.gz)"
tests/release/licences_test.py "$archive"

cache="${ZOLKE_CACHE:-$HOME/.cache/zolke}"
source scripts/chroot-common.sh
chrootUser=release-test
pristine="$cache/desktop-chroot-$(echo "${desktop[*]}" | sha256sum | cut -c1-16)"
pristineChroot "$pristine" "${desktop[@]}"
chrootCopy "$pristine" "${ZOLKE_CHECK_DIR:-/var/tmp}"
tar -xzf "$archive" -C "$chrootRoot/opt"
folder="/opt/$(basename "$archive" .tar.gz)"
scripts/check-linux-symbols.sh "$chrootRoot$folder"
# The driver reads the show's times from the Linux build, which writes them.
cmake --build build --target show_times_json >/dev/null
tests/release/chroot_test.py "$chrootRoot" "$folder" build
