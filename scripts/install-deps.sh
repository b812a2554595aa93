#!/usr/bin/env bash
# Installs the Debian packages the show, its tools and its tests need, if any
# is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
    build-essential cmake pkg-config            # compiler and build
    libcli11-dev                                # command lines: the program and the tools
    ffmpeg                                      # offline captures: encoding, and probing them in tests
    libsfml-dev python3-glad                    # SFML 2.5, the GL loader generator
    libgl1-mesa-dri libegl-dev libegl-mesa0     # Mesa: llvmpipe, headless EGL contexts
    libx11-dev                                  # the window-closing test helper
    googletest libgtest-dev libbenchmark-dev    # tests and benchmarks
    xvfb xauth xdotool                          # a virtual display for headless runs
    python3                                     # the end-to-end show tests
    clang libclang-rt-14-dev                    # fuzzing with libFuzzer
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
