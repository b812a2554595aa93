#!/usr/bin/env bash
# Checks that a fresh clone passes ./test.sh on a minimal, fresh Debian 12,
# as on a new user's machine: nothing installed but what debootstrap's
# minbase variant brings. Not run by CI: it needs root, debootstrap and a
# Debian mirror, and takes as long as a whole test run.
#
# usage (as root): scripts/fresh-debian-check.sh [COMMIT]     (default HEAD)
#   ZOLKE_CHROOT_CACHE  the pristine chroot, made once by debootstrap and
#                       never changed (default /work/chroot-cache/bookworm)
#   ZOLKE_CHECK_DIR     where the throwaway copy goes (default /var/tmp)
#   ZOLKE_CHECK_RUN=1   also plays the show with ./run.sh for 20 s
#   ZOLKE_CHECK_RELEASE=1  also makes the release (scripts/release.sh) and
#                       lists dist/
#   ZOLKE_DEBIAN_MIRROR (default http://deb.debian.org/debian)
#
# Each check copies the pristine chroot, clones COMMIT into it (with the
# shared folder beside the project, ../shared, copied beside it), mounts /dev,
# /dev/pts, /proc and /sys, runs ./test.sh inside, and removes the mounts
# and the copy when it ends, however it ends.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")"
cache="${ZOLKE_CHROOT_CACHE:-/work/chroot-cache/bookworm}"

source "$repo/scripts/chroot-common.sh"
chrootUser=fresh-debian-check
pristineChroot "$cache"
chrootCopy "$cache" "${ZOLKE_CHECK_DIR:-/var/tmp}"
root="$chrootRoot"
cp /etc/resolv.conf "$root/etc/resolv.conf"
git clone --quiet --no-checkout "$repo" "$root/root/zolke"
git -C "$root/root/zolke" checkout --quiet --detach "$commit"
# The folder beside the project that developers' machines and CI have, with
# SFML's pinned source archive (scripts/deps-common.sh).
if [ -d "$repo/../shared" ]; then
    cp -a "$repo/../shared" "$root/root/shared"
fi

inside() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        bash -c "cd /root/zolke && $1"
}
echo "fresh-debian-check: ./test.sh of $commit"
start=$(date +%s)
inside ./test.sh
echo "fresh-debian-check: ./test.sh passed in $(( $(date +%s) - start )) s"
if [ "${ZOLKE_CHECK_RUN:-}" = 1 ]; then
    status=0
    inside "timeout 20 ./run.sh" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 124 ] || { echo "fresh-debian-check: ./run.sh failed ($status)"; exit 1; }
    echo "fresh-debian-check: ./run.sh played"
fi
if [ "${ZOLKE_CHECK_RELEASE:-}" = 1 ]; then
    inside scripts/release.sh
    echo "fresh-debian-check: scripts/release.sh made the release"
fi
