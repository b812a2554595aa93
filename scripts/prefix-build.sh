# Sourced by tests/release/run.sh, tests/windows/run.sh and
# scripts/release.sh: configures a build folder of a CMake preset on a
# dependency prefix (scripts/linux-deps.sh, scripts/windows-deps.sh), afresh
# only when the prefix or the toolchain is not the one the folder was
# configured with, so that a warm folder rebuilds only what changed while a
# new prefix never meets library paths cached from an old one.

# configureOnPrefix PRESET BUILD_DIR PREFIX [TOOLCHAIN_FILE]: configures
# BUILD_DIR (the preset's folder) with `cmake --preset PRESET`. What it was
# configured with is kept in BUILD_DIR/zolke-configured-with.txt: the
# prefix's path and the identity of its folder (a rebuilt prefix is a new
# folder, renamed into place), the toolchain file's hash if there is one,
# and the compiler's version otherwise. Removed while CMake runs, so that a
# failed configuration is followed by a fresh one.
configureOnPrefix() {
    local preset="$1" build="$2" prefix="$3" toolchain="${4:-}"
    local stamp="$build/zolke-configured-with.txt" configuredWith fresh=()
    configuredWith="prefix $prefix, folder $(stat -c 'inode %i, changed %Y' "$prefix")"
    if [ -n "$toolchain" ]; then
        configuredWith+=$'\n'"toolchain $(sha256sum "$toolchain")"
    else
        configuredWith+=$'\n'"compiler $(c++ --version | head -1)"
    fi
    if [ ! -f "$build/CMakeCache.txt" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$configuredWith" ]; then
        echo "$preset: configuring $build afresh (new folder, prefix or toolchain)"
        fresh=(--fresh)
    fi
    rm -f "$stamp"
    cmake --preset "$preset" "${fresh[@]}" >/dev/null || return
    printf '%s\n' "$configuredWith" >"$stamp"
}
