# Sourced by scripts/fresh-debian-check.sh and tests/release/run.sh:
# throwaway Debian 12 chroots. A pristine chroot is made once by
# debootstrap (minbase, plus the packages asked for) and never changed;
# each use works in a copy of it with /dev, /dev/pts, /dev/shm, /proc and
# /sys mounted, and removes the mounts and the copy when the calling script
# ends, however it ends. The caller sets `chrootUser` (its name in
# messages).
#
# ZOLKE_DEBIAN_MIRROR  the archive debootstrap takes packages from (default
#                      http://deb.debian.org/debian)

# Makes the pristine chroot DIR with PACKAGE... beside minbase, unless it is
# there and complete.
pristineChroot() {
    local dir="$1"
    shift
    # debootstrap removes its own /debootstrap directory only when it succeeds.
    if [ -f "$dir/etc/debian_version" ] && [ ! -d "$dir/debootstrap" ]; then
        return
    fi
    command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
    rm -rf --one-file-system "$dir"
    mkdir -p "$(dirname "$dir")"
    echo "$chrootUser: making the pristine chroot in $dir"
    local include=()
    [ $# -eq 0 ] || include=(--include="$(IFS=,; echo "$*")")
    debootstrap --variant=minbase "${include[@]}" bookworm "$dir" "${ZOLKE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
}

chrootMounts=()
chrootWork=""
chrootCleanup() {
    [ -n "$chrootWork" ] || return 0
    for ((i = ${#chrootMounts[@]} - 1; i >= 0; i--)); do
        umount "${chrootMounts[i]}" 2>/dev/null || umount -l "${chrootMounts[i]}"
    done
    # Never delete through a mount that is still there.
    if ! grep -q " $chrootWork/" /proc/mounts; then
        rm -rf --one-file-system "$chrootWork"
    else
        echo "$chrootUser: $chrootWork still has mounts; left in place" >&2
    fi
}

# Copies the pristine chroot DIR into a new folder under PARENT and mounts
# the system's file systems in it; sets `chrootRoot`.
chrootCopy() {
    local dir="$1" parent="$2"
    chrootWork="$(mktemp -d "$parent/zolke-chroot.XXXXXX")"
    trap chrootCleanup EXIT
    trap 'exit 130' INT TERM
    chrootRoot="$chrootWork/root"
    echo "$chrootUser: copying the chroot to $chrootRoot"
    cp -a "$dir" "$chrootRoot"
    chrootMount /dev --bind /dev
    chrootMount /dev/pts --bind /dev/pts
    chrootMount /dev/shm -t tmpfs tmpfs
    chrootMount /proc -t proc proc
    chrootMount /sys --bind /sys
}

chrootMount() {
    local target="$chrootRoot$1"
    shift
    mount "$@" "$target"
    chrootMounts+=("$target")
}
