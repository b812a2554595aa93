#!/usr/bin/env bash
# Checks that Windows programs import no DLL but those every 64-bit Windows
# has: SFML, its codecs and the C and C++ runtimes must be linked in, so the
# release ships no DLL. Prints what each imports; fails naming anything else.
#
# usage: scripts/check-imports.sh PROGRAM.exe...
set -euo pipefail
allowed="advapi32.dll gdi32.dll kernel32.dll msvcrt.dll opengl32.dll user32.dll winmm.dll shell32.dll ole32.dll"
status=0
for program in "$@"; do
    imports="$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')"
    [ -n "$imports" ] || { echo "check-imports: $program: no imports found (not a Windows program?)" >&2; exit 1; }
    echo "check-imports: $program imports" $imports
    for dll in $imports; do
        if ! grep -qw -- "$(tr '[:upper:]' '[:lower:]' <<<"$dll")" <<<"$allowed"; then
            echo "check-imports: $program imports $dll, which is not part of Windows" >&2
            status=1
        fi
    done
done
exit $status
