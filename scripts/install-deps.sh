#!/usr/bin/env bash
# Installs the Debian packages the show, its tools and its tests need, if any
# is missing. Runs apt-get as root, or through sudo.
#
# usage: scripts/install-deps.sh [windows] [standalone] [release] [web] [content-bench]
#   windows        also the 64-bit Windows build: MinGW-w64 (posix threads,
#                  for std::thread), dpkg-source for scripts/windows-deps.sh,
#                  and Wine on Xvfb to run zolke.exe here
#   standalone     also the standalone Linux program of the release archive:
#                  dpkg-source for scripts/linux-deps.sh, and debootstrap for
#                  the bare chroot it is tested in
#   release        also git, whose HEAD scripts/release.sh puts in the
#                  source archive
#   web            also the web page's build and its browsers: emscripten
#                  (with Debian's node) and stb's decoders; Chromium, which
#                  runs it headless; Firefox ESR and WebKitGTK's WebDriver
#                  with its MiniBrowser, which run it on the base set's Xvfb
#                  and play into the base set's PulseAudio
#   content-bench  also scikit-image, whose astronaut.png bench/content.sh
#                  encodes
set -euo pipefail

packages=(
    build-essential cmake pkg-config            # compiler and build
    libcli11-dev                                # command lines: the program and the tools
    ffmpeg                                      # offline captures: encoding, and probing them in tests
    python3-glad                                # the GL loader generator
    libx11-dev libxrandr-dev libxcursor-dev     # SFML 3 (scripts/sfml-deps.sh builds it): its window,
    libxi-dev libudev-dev libgl-dev             #   on X11 with Xrandr, cursors and input, joysticks, GL
                                                #   (X11 also for the window-closing test helper);
    libfreetype-dev                             #   its graphics (SFML needs FreeType, the show no font);
    libvorbis-dev libogg-dev libflac-dev        #   its sound files
    libgl1-mesa-dri libegl-dev libegl-mesa0     # Mesa: llvmpipe, headless EGL contexts
    libopengl-dev                               #   (CMake's FindOpenGL asks for GLVND's libOpenGL beside EGL)
    googletest libgtest-dev libbenchmark-dev    # tests and benchmarks
    xvfb xauth xdotool                          # a virtual display for headless runs
    pulseaudio pulseaudio-utils                 # a null sink the show's sound cases record with parec
    python3                                     # the end-to-end show tests
    clang libclang-rt-dev                       # fuzzing with libFuzzer (the runtime of Debian's default clang)
)

for set in "$@"; do
    case "$set" in
        windows)
            packages+=(
                g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix  # the cross compiler
                dpkg-dev                                               # dpkg-source: unpacks the sources
                wine wine64 x11-utils                                  # runs zolke.exe; xwininfo waits for its window
                icoutils                                               # wrestool, icotool: the programs' resources
            ) ;;
        standalone)
            packages+=(
                dpkg-dev                                   # dpkg-source: unpacks the sources
                debootstrap                                # the bare desktop chroot of the archive's test
            ) ;;
        release) packages+=(git) ;;
        web)
            packages+=(
                emscripten chromium                  # the page's build; Chromium, headless
                libstb-dev                           # the page's PNG decoder (stb_image.h)
                firefox-esr                          # Firefox, driven over Marionette
                webkit2gtk-driver                    # WebKitWebDriver and MiniBrowser: Safari's engine
            ) ;;
        content-bench) packages+=(python3-skimage) ;;
        *) echo "install-deps: unknown set '$set' (usage: $0 [windows] [standalone] [release] [web] [content-bench])" >&2; exit 2 ;;
    esac
done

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
