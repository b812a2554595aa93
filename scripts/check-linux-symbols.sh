#!/usr/bin/env bash
# Checks that every ELF file under the given folders (an unpacked Linux
# release archive) runs on Ubuntu 22.04 and Linux Mint 21.3 as installed:
# no glibc symbol newer than 2.35, no libstdc++ or libgcc one newer than
# GCC 12's, and no library needed beyond those every desktop has (the
# archive ships none). Prints what each file needs; fails naming anything
# else.
#
# usage: scripts/check-linux-symbols.sh FOLDER...
set -euo pipefail

# The newest version of each symbol family that Ubuntu 22.04 provides.
declare -A newest=([GLIBC]=2.35 [GLIBCXX]=3.4.30 [CXXABI]=1.3.13 [GCC]=12.0.0)
# glibc, GCC's runtimes, GL and EGL through their dispatchers, X11 with
# Xrandr, Xcursor and Xi (SFML's window), and udev (its joysticks).
desktop="ld-linux-x86-64.so.2 libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 libstdc++.so.6
         libgcc_s.so.1 libGL.so.1 libEGL.so.1 libX11.so.6 libXrandr.so.2 libXcursor.so.1 libXi.so.6 libudev.so.1"

fail=0
files=0
while IFS= read -r -d '' file; do
    [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    files=$((files + 1))
    details="$(objdump -p "$file")"
    needed="$(awk '$1 == "NEEDED" { print $2 }' <<<"$details")"
    versions="$(awk '/^Version References:/ { on = 1; next } on && NF == 4 { print $4 }' <<<"$details" | sort -uV)"
    highest=""
    for family in "${!newest[@]}"; do
        top="$(sed -n "s/^${family}_//p" <<<"$versions" | sort -V | tail -1)"
        [ -n "$top" ] || continue
        highest+=" ${family}_$top"
        if [ "$(printf '%s\n%s\n' "$top" "${newest[$family]}" | sort -V | tail -1)" != "${newest[$family]}" ]; then
            echo "check-linux-symbols: $file needs ${family}_$top, newer than Ubuntu 22.04's ${family}_${newest[$family]}" >&2
            fail=1
        fi
    done
    echo "check-linux-symbols: $file needs" ${needed:-no library} "(newest:${highest:- none})"
    for library in $needed; do
        if ! grep -qxF -- "$library" <<<"$(tr ' ' '\n' <<<"$desktop")"; then
            echo "check-linux-symbols: $file needs $library, which is not on every desktop" >&2
            fail=1
        fi
    done
done < <(find "$@" -type f -print0)
[ "$files" -gt 0 ] || { echo "check-linux-symbols: no ELF file in $*" >&2; exit 1; }
exit $fail
