#!/usr/bin/env bash
# Builds the libraries zolke.exe links, for 64-bit Windows with MinGW-w64,
# from Debian's source packages: freetype, libogg, libvorbis, flac, CLI11 and
# SFML 2.5.1 static, openal-soft 1.24.2 as OpenAL32.dll (the one DLL the
# program ships with), plus each library's licence texts under
# share/licenses/NAME/.
#
# The prefix lives outside the clone, under ${ZOLKE_CACHE:-~/.cache/zolke},
# named by a hash of this script and of cmake/MinGW64.cmake: it is built
# only when missing or when either changes (~6 min on two cores). It is
# built in PREFIX.partial and renamed when complete, so a half-built prefix
# is never taken for a finished one. It prints the prefix on standard
# output, and its progress on standard error.
#
# usage: scripts/windows-deps.sh [--print-prefix]
#   --print-prefix  print the prefix if it is built, fail if not; build nothing
# ZOLKE_DEBIAN_MIRROR  the archive to take sources from (default: the one in
#                      /etc/apt/sources.list.d)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
toolchain="$repo/cmake/MinGW64.cmake"
cache="${ZOLKE_CACHE:-$HOME/.cache/zolke}"
key="$(cat "$repo/scripts/windows-deps.sh" "$toolchain" | sha256sum | cut -c1-16)"
prefix="$cache/win64-deps-$key"

fail() { echo "windows-deps: $*" >&2; exit 1; }

case "${1:-}" in
    "") ;;
    --print-prefix)
        [ -d "$prefix" ] || fail "$prefix is not built yet: run scripts/windows-deps.sh"
        echo "$prefix"; exit 0 ;;
    *) echo "windows-deps: unknown option '$1' (usage: $0 [--print-prefix])" >&2; exit 2 ;;
esac

if [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
fi

for tool in x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-strip cmake dpkg-source apt-get; do
    command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh windows installs it"
done

mkdir -p "$cache"
exec 9>"$cache/win64-deps.lock"
flock -n 9 || fail "another windows-deps.sh is building in $cache; let it finish"

# The archive apt already uses for bookworm: deb822 .sources files, or the
# one-line form of sources.list (a debootstrap'd system has only that).
mirror="${ZOLKE_DEBIAN_MIRROR:-$(awk '
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") { print uri; exit } }
    /^deb / { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $(i + 1) == "bookworm") { print $i; exit } }
' $(ls /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null) </dev/null)}"
[ -n "$mirror" ] || fail "no Debian archive for bookworm in /etc/apt/sources.list(.d); set ZOLKE_DEBIAN_MIRROR"

work="$prefix.partial"
rm -rf "$work"
mkdir -p "$work/src" "$work/build" "$work/stage" "$work/logs" "$cache/sources"
stage="$work/stage"
log="$work/logs"

# Private apt configurations: deb-src lists of their own, leaving /etc/apt alone.
aptFor() {
    local suite="$1"
    shift
    local dir="$cache/apt/$suite"
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$dir/sources.list"
    apt-get -q -o APT::Sandbox::User=root -o Dir::Etc::sourcelist="$dir/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}

echo "windows-deps: downloading the sources from $mirror into $cache/sources" >&2
bookwormSources=(freetype libogg libvorbis flac cli11 libsfml)
(
    cd "$cache/sources"
    aptFor bookworm update && aptFor bookworm source --download-only "${bookwormSources[@]}"
) >"$log/download.log" 2>&1 || fail "a bookworm source package could not be downloaded (${bookwormSources[*]}): see $log/download.log"
# bookworm's openal-soft 1.19.1 files are gone from the archive; trixie's
# 1.24.2 upstream tarball is there (its .dsc is not), checked against
# trixie's signed Sources index.
openalTarball="openal-soft_1.24.2.orig.tar.gz"
(
    cd "$cache/sources"
    aptFor trixie update && aptFor trixie source --download-only --tar-only openal-soft
) >>"$log/download.log" 2>&1 || true
[ -f "$cache/sources/$openalTarball" ] || fail "$openalTarball could not be downloaded from trixie at $mirror (see $log/download.log); it is the only openal-soft source the archive still serves"

# Unpacks the newest downloaded version of a source package; prints its folder.
unpack() {
    local dsc
    dsc="$(printf '%s\n' "$cache/sources/$1"_*.dsc | sort -V | tail -1)"
    [ -f "$dsc" ] || fail "no $1 source package in $cache/sources"
    (cd "$work/src" && dpkg-source -x "$dsc") >>"$log/unpack.log" 2>&1 || fail "dpkg-source could not unpack $dsc: see $log/unpack.log"
    printf '%s\n' "$work/src/$1"-[0-9]*/
}

# Configures, builds and installs one CMake project into the stage.
build() {
    local name="$1" source="$2"
    shift 2
    local started=$SECONDS
    if ! { cmake -S "$source" -B "$work/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
               -DZOLKE_WIN_DEPS="$stage" -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_BUILD_TYPE=Release \
               -DBUILD_SHARED_LIBS=OFF "$@" &&
           nice cmake --build "$work/build/$name" -j2 &&
           cmake --install "$work/build/$name"; } >"$log/$name.log" 2>&1; then
        tail -n 20 "$log/$name.log" >&2
        fail "$name failed to build: see $log/$name.log"
    fi
    echo "windows-deps: $name built in $((SECONDS - started)) s" | tee -a "$stage/share/zolke-build-times.txt" >&2
}

# Copies licence files of one library into share/licenses/NAME/.
licenses() {
    local name="$1" dir="$stage/share/licenses/$1"
    shift
    mkdir -p "$dir"
    cp "$@" "$dir/"
}

mkdir -p "$stage/share"

freetype="$(unpack freetype)"
build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
licenses freetype "$freetype/LICENSE.TXT" "$freetype/docs/FTL.TXT" "$freetype/docs/GPLv2.TXT"

ogg="$(unpack libogg)"
build libogg "$ogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
licenses libogg "$ogg/COPYING"

vorbis="$(unpack libvorbis)"
build libvorbis "$vorbis"
licenses libvorbis "$vorbis/COPYING"

# Without the stack protector and fortify options the static libFLAC needs no
# libssp, which would otherwise leave __stack_chk_fail unresolved in the program.
flac="$(unpack flac)"
build flac "$flac" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
licenses flac "$flac"/COPYING.*

cli11="$(unpack cli11)"
build cli11 "$cli11" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
licenses cli11 "$cli11/LICENSE"

tar -xzf "$cache/sources/$openalTarball" -C "$work/src"
openal="$work/src/openal-soft-1.24.2"
build openal-soft "$openal" -DBUILD_SHARED_LIBS=ON -DLIBTYPE=SHARED \
    -DALSOFT_STATIC_LIBGCC=ON -DALSOFT_STATIC_STDCXX=ON -DALSOFT_STATIC_WINPTHREAD=ON \
    -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF -DALSOFT_NO_CONFIG_UTIL=ON \
    -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF \
    -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF
licenses openal-soft "$openal/COPYING" "$openal/LICENSE-pffft"
# The shipped DLL: its debug sections (from the static C++ runtime) halve its size.
x86_64-w64-mingw32-strip --strip-unneeded "$stage/bin/OpenAL32.dll"
# SFML's installed configuration asks for openal32, MinGW's linker is case-sensitive.
ln -sf libOpenAL32.dll.a "$stage/lib/libopenal32.dll.a"

# SFML's configuration names OpenGL32 where MinGW has opengl32.
sfml="$(unpack libsfml)"
sed -i 's/"OpenGL32"/"opengl32"/' "$sfml/cmake/SFMLConfigDependencies.cmake.in"
build sfml "$sfml" -DSFML_USE_STATIC_STD_LIBS=ON -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF \
    -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
licenses sfml "$sfml/license.md"
rm -f "$stage/license.md" "$stage/readme.md"
mkdir -p "$stage/share/licenses/stb"
sed -n '/^This software is available under 2 licenses/,/^\*\//p' "$sfml/extlibs/headers/stb_image/stb_image.h" |
    sed '$d' >"$stage/share/licenses/stb/LICENSE"
[ -s "$stage/share/licenses/stb/LICENSE" ] || fail "the stb licence text was not found in stb_image.h"

# The program links MinGW-w64's winpthreads statically; its notice travels too.
licenses mingw-w64 /usr/share/doc/mingw-w64-x86-64-dev/copyright

# Installed files that name the stage (pkg-config files, freetype-config)
# must name the final prefix.
grep -rlI -- "$stage" "$stage" | while read -r file; do
    sed -i "s|$stage|$prefix|g" "$file"
done

mv "$stage" "$prefix"
rm -rf "$work"
echo "windows-deps: built in $SECONDS s" >&2
echo "$prefix"
