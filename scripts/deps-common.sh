# Sourced by scripts/windows-deps.sh and scripts/linux-deps.sh: how a
# prefix of libraries is made from Debian's source packages. The caller
# sets `deps` (its name in messages), `cache` and `prefix` (the finished
# prefix), calls depsBegin, then sets `cmakeArgs` (what every library's
# CMake configuration gets beside the install prefix, the build type and
# static linking; `$stage` is the prefix being built).
#
# The prefix is built in PREFIX.partial and renamed when complete, so a
# half-built prefix is never taken for a finished one. Sources are shared by
# both prefixes under $cache/sources; licence texts go to
# share/licenses/NAME/, build times to share/zolke-build-times.txt.
#
# ZOLKE_DEBIAN_MIRROR  the archive to take sources from (default: the one in
#                      /etc/apt/sources.list.d)

# The one upstream tarball the archive still serves for openal-soft (see
# fetchSources); the Linux release ships it as the library's source.
openalTarball="openal-soft_1.24.2.orig.tar.gz"

fail() { echo "$deps: $*" >&2; exit 1; }

# Handles --print-prefix, prints the prefix and exits if it is built, else
# checks for TOOLS..., takes the prefix's lock and makes the work folders.
# usage: depsBegin "${1:-}" TOOL...
depsBegin() {
    local option="$1"
    shift
    case "$option" in
        "") ;;
        --print-prefix)
            [ -d "$prefix" ] || fail "$prefix is not built yet: run scripts/$deps.sh"
            echo "$prefix"; exit 0 ;;
        *) echo "$deps: unknown option '$option' (usage: scripts/$deps.sh [--print-prefix])" >&2; exit 2 ;;
    esac
    if [ -d "$prefix" ]; then
        echo "$prefix"
        exit 0
    fi
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh installs it"
    done
    mkdir -p "$cache"
    exec 9>"$cache/$deps.lock"
    flock -n 9 || fail "another $deps.sh is building in $cache; let it finish"
    work="$prefix.partial"
    stage="$work/stage"
    log="$work/logs"
    rm -rf "$work"
    mkdir -p "$work/src" "$work/build" "$stage/share" "$log" "$cache/sources"
    started=$SECONDS
}

# The archive apt already uses for bookworm: deb822 .sources files, or the
# one-line form of sources.list (a debootstrap'd system has only that).
debianMirror() {
    local mirror="${ZOLKE_DEBIAN_MIRROR:-$(awk '
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") { print uri; exit } }
        /^deb / { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $(i + 1) == "bookworm") { print $i; exit } }
    ' $(ls /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null) </dev/null)}"
    [ -n "$mirror" ] || fail "no Debian archive for bookworm in /etc/apt/sources.list(.d); set ZOLKE_DEBIAN_MIRROR"
    echo "$mirror"
}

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

# Downloads the bookworm source packages PACKAGE... and openal-soft's
# upstream tarball into $cache/sources, one download at a time for both
# prefixes (they share the folder and the apt lists).
fetchSources() {
    local mirror
    mirror="$(debianMirror)"
    echo "$deps: downloading the sources from $mirror into $cache/sources" >&2
    exec 8>"$cache/sources.lock"
    flock 8
    (
        cd "$cache/sources"
        aptFor bookworm update && aptFor bookworm source --download-only "$@"
    ) >"$log/download.log" 2>&1 || fail "a bookworm source package could not be downloaded ($*): see $log/download.log"
    # bookworm's openal-soft 1.19.1 files are gone from the archive; trixie's
    # 1.24.2 upstream tarball is there (its .dsc is not), checked against
    # trixie's signed Sources index.
    (
        cd "$cache/sources"
        aptFor trixie update && aptFor trixie source --download-only --tar-only openal-soft
    ) >>"$log/download.log" 2>&1 || true
    flock -u 8
    [ -f "$cache/sources/$openalTarball" ] || fail "$openalTarball could not be downloaded from trixie at $mirror (see $log/download.log); it is the only openal-soft source the archive still serves"
}

# Unpacks the newest downloaded version of a source package; prints its folder.
unpack() {
    local dsc
    dsc="$(printf '%s\n' "$cache/sources/$1"_*.dsc | sort -V | tail -1)"
    [ -f "$dsc" ] || fail "no $1 source package in $cache/sources"
    (cd "$work/src" && dpkg-source -x "$dsc") >>"$log/unpack.log" 2>&1 || fail "dpkg-source could not unpack $dsc: see $log/unpack.log"
    printf '%s\n' "$work/src/$1"-[0-9]*/
}

# Unpacks openal-soft's upstream tarball, which the prefix also keeps under
# share/upstream/: the exact source of the LGPL library shipped from it;
# prints its folder.
unpackOpenal() {
    mkdir -p "$stage/share/upstream"
    cp "$cache/sources/$openalTarball" "$stage/share/upstream/"
    tar -xzf "$cache/sources/$openalTarball" -C "$work/src"
    echo "$work/src/openal-soft-1.24.2"
}

# Configures, builds and installs one CMake project into the stage; its
# configuration's arguments go to share/zolke-build-flags.txt.
build() {
    local name="$1" source="$2"
    shift 2
    local begun=$SECONDS
    local configure=("${cmakeArgs[@]}" -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_BUILD_TYPE=Release
                     -DBUILD_SHARED_LIBS=OFF "$@")
    echo "$name ($(basename "$source")): cmake ${configure[*]}" >>"$stage/share/zolke-build-flags.txt"
    if ! { cmake -S "$source" -B "$work/build/$name" "${configure[@]}" &&
           nice cmake --build "$work/build/$name" -j2 &&
           cmake --install "$work/build/$name"; } >"$log/$name.log" 2>&1; then
        tail -n 20 "$log/$name.log" >&2
        fail "$name failed to build: see $log/$name.log"
    fi
    echo "$deps: $name built in $((SECONDS - begun)) s" | tee -a "$stage/share/zolke-build-times.txt" >&2
}

# Copies licence files of one library into share/licenses/NAME/.
licenses() {
    local name="$1" dir="$stage/share/licenses/$1"
    shift
    mkdir -p "$dir"
    cp "$@" "$dir/"
}

# SFML's licence, and that of the stb headers it compiles in (stb_image
# reads the show's PNGs), which stb keeps at the end of its header.
sfmlLicenses() {
    local sfml="$1"
    licenses sfml "$sfml/license.md"
    rm -f "$stage/license.md" "$stage/readme.md"
    mkdir -p "$stage/share/licenses/stb"
    sed -n '/^This software is available under 2 licenses/,/^\*\//p' "$sfml/extlibs/headers/stb_image/stb_image.h" |
        sed '$d' >"$stage/share/licenses/stb/LICENSE"
    [ -s "$stage/share/licenses/stb/LICENSE" ] || fail "the stb licence text was not found in stb_image.h"
}

# Installed files that name the stage (pkg-config files, CMake
# configurations) are made to name the final prefix, which then takes the
# stage's place; prints the prefix.
depsFinish() {
    grep -rlI -- "$stage" "$stage" | while read -r file; do
        sed -i "s|$stage|$prefix|g" "$file"
    done
    mv "$stage" "$prefix"
    rm -rf "$work"
    echo "$deps: built in $((SECONDS - started)) s" >&2
    echo "$prefix"
}
