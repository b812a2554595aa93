# Sourced by scripts/sfml-deps.sh, scripts/linux-deps.sh and
# scripts/windows-deps.sh: how a prefix of libraries is made, from SFML's
# pinned source and from Debian's source packages. The caller sets `repo`
# (the project's root), calls depsPrefix and depsBegin, then sets
# `cmakeArgs` (what every library's CMake configuration gets beside the
# install prefix, the build type and static linking; `$stage` is the prefix
# being built).
#
# The prefix is built in PREFIX.partial and renamed when complete, so a
# half-built prefix is never taken for a finished one. Sources are shared by
# the prefixes under $cache/sources; licence texts go to
# share/licenses/NAME/, build times to share/zolke-build-times.txt.
#
# ZOLKE_SFML_ARCHIVE   SFML's source archive (default: deps/ of the shared
#                      folder beside the project, ../shared/deps/)
# ZOLKE_DEBIAN_MIRROR  the archive to take sources from (default: the one in
#                      /etc/apt/sources.list.d)

# The SFML every build of the show stands on: its release archive, made from
# the tag with `git archive --format=tar --prefix=SFML-3.0.2/ 3.0.2 | gzip -n -9`,
# and the tag's commit, which a clone of SFML's repository is checked against
# where the archive is not at hand. Moving to a newer SFML: docs/building.md.
sfmlVersion=3.0.2
sfmlArchiveSha256=5c7039121204bb0eeccb4af8b4bbf28d3b59136e0129e7b93fa6efe8d9ed41ae
sfmlTagCommit=0fa201c969e48ecc253581c5841ce73f44d42f49
sfmlRepository=https://github.com/SFML/SFML.git

fail() { echo "$deps: $*" >&2; exit 1; }

# Sets `deps` (the script's name, in messages), `cache` and `prefix`, the
# finished prefix: $cache/STEM-KEY, KEY a hash of scripts/NAME.sh, of this
# file and of FILE..., so that a prefix is built anew whenever what builds
# it changes.
# usage: depsPrefix NAME STEM [FILE...]
depsPrefix() {
    deps="$1"
    local stem="$2"
    shift 2
    cache="${ZOLKE_CACHE:-$HOME/.cache/zolke}"
    local key
    key="$(cat "$repo/scripts/$deps.sh" "$repo/scripts/deps-common.sh" "$@" | sha256sum | cut -c1-16)"
    prefix="$cache/$stem-$key"
}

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

# Downloads the bookworm source packages PACKAGE... into $cache/sources,
# one download at a time for both prefixes (they share the folder and the
# apt lists).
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
    flock -u 8
}

# Unpacks the newest downloaded version of a source package; prints its folder.
unpack() {
    local dsc
    dsc="$(printf '%s\n' "$cache/sources/$1"_*.dsc | sort -V | tail -1)"
    [ -f "$dsc" ] || fail "no $1 source package in $cache/sources"
    (cd "$work/src" && dpkg-source -x "$dsc") >>"$log/unpack.log" 2>&1 || fail "dpkg-source could not unpack $dsc: see $log/unpack.log"
    printf '%s\n' "$work/src/$1"-[0-9]*/
}

# Unpacks SFML's pinned source; prints its folder. The archive is checked
# against its SHA256; without one, the tag is cloned from SFML's repository
# and checked against its commit.
unpackSfml() {
    local archive="${ZOLKE_SFML_ARCHIVE:-$repo/../shared/deps/SFML-$sfmlVersion.tar.gz}"
    local folder="$work/src/SFML-$sfmlVersion"
    if [ -f "$archive" ]; then
        echo "$sfmlArchiveSha256  $archive" | sha256sum --check --status ||
            fail "$archive is not SFML $sfmlVersion's release archive: its SHA256 is not $sfmlArchiveSha256"
        tar -xzf "$archive" -C "$work/src"
    elif command -v git >/dev/null &&
         timeout 300 git clone --quiet --depth 1 --branch "$sfmlVersion" "$sfmlRepository" "$folder" >>"$log/download.log" 2>&1; then
        [ "$(git -C "$folder" rev-parse HEAD)" = "$sfmlTagCommit" ] ||
            fail "SFML's tag $sfmlVersion at $sfmlRepository is not the commit $sfmlTagCommit"
    else
        fail "SFML $sfmlVersion's source is needed: put SFML-$sfmlVersion.tar.gz at $archive or name it in ZOLKE_SFML_ARCHIVE (its tag could not be cloned from $sfmlRepository)"
    fi
    [ -f "$folder/CMakeLists.txt" ] || fail "$archive holds no SFML-$sfmlVersion/CMakeLists.txt"
    echo "$folder"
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
           nice cmake --build "$work/build/$name" -j"$(nproc)" &&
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

# Builds SFML's System, Window, Graphics and Audio modules, static, from
# its pinned source against the codec libraries the configuration finds
# (the system's, or the prefix's through cmakeArgs); ARGS... go to its
# configuration. Its licence goes to share/licenses/sfml/, and those of the
# libraries it compiles in beside it: stb_image (which reads the show's
# PNGs), miniaudio (its sound output) and minimp3 (its MP3 reader), each
# from the end or the head of its header.
buildSfml() {
    local sfml
    sfml="$(unpackSfml)"
    build sfml "$sfml" -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF \
        -DSFML_BUILD_DOC=OFF -DSFML_BUILD_TEST_SUITE=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF "$@"
    licenses sfml "$sfml/license.md"
    rm -f "$stage/license.md" "$stage/readme.md"
    local headers="$sfml/extlibs/headers"
    headerLicense stb "$headers/stb_image/stb_image.h" '^This software is available under 2 licenses' '^\*/'
    headerLicense miniaudio "$headers/miniaudio/miniaudio.h" '^This software is available as a choice of the following licenses' '^\*/'
    headerLicense minimp3 "$headers/minimp3/minimp3.h" 'https://github.com/lieff/minimp3' '^\*/'
}

# headerLicense NAME HEADER FIRST LAST: the lines of HEADER from the one
# matching FIRST up to the one before LAST, as share/licenses/NAME/LICENSE.
headerLicense() {
    local name="$1" header="$2" first="$3" last="$4"
    mkdir -p "$stage/share/licenses/$name"
    sed -n "\\|$first|,\\|$last|p" "$header" | sed '$d' >"$stage/share/licenses/$name/LICENSE"
    [ -s "$stage/share/licenses/$name/LICENSE" ] || fail "the $name licence text was not found in $header"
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
