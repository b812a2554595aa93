#!/usr/bin/env bash
# Checks that a release archive (the Windows zip, the Linux tar.gz or the
# web page's zip) carries, under licenses/NAME/, a licence text for every
# library it ships as a file or has linked into its programs, and that its
# README.txt says what those libraries' licences ask it to say. A shipped library is known
# by its file name; a linked one by a text its code puts into the program
# (the programs are stripped, so no symbol names are left). Prints the
# libraries found; fails naming any without its text or its notice, and
# any shipped library this check does not know.
#
# usage: scripts/check-licenses.sh ARCHIVE
set -euo pipefail
archive="$1"

# NAME, then how it is found: "text:WORDS" in a program, "with:OTHER" when
# it comes only with another library and leaves no text of its own.
libraries=(
    "sfml text:Failed to open sound file"
    "stb text:Corrupt PNG"
    "freetype text:autofitter"
    "libvorbis text:Xiph.Org libVorbis"
    "libogg with:libvorbis"
    "flac text:reference libFLAC"
    "stb text:bad zlib header"
    "cli11 text:Print this help message and exit"
    "glad text:OpenGL ES-CM "
    "gcc-runtime text:basic_string::"
    "emscripten text:onRuntimeInitialized"
    "mingw-w64 text:Mingw-w64 runtime failure"
)
# What README.txt must say of a library found, one phrase a row: the LGPL
# asks to be named, with where the library's source is; FreeType's licence
# asks for its credit line.
notices=(
    "openal-soft used under the GNU Lesser General Public License"
    "openal-soft -source.tar.gz beside this release"
    "freetype copyright (C) 2022 The FreeType Project (www.freetype.org)"
)
# The libraries shipped as files, by file name.
shippedAs() {
    case "$1" in
        OpenAL32.dll | libopenal.so*) echo openal-soft ;;
        *.dll | *.so | *.so.*) echo unknown ;;
    esac
}

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
case "$archive" in
    *.zip) python3 -m zipfile -e "$archive" "$unpacked" ;;
    *.tar.gz) tar -xzf "$archive" -C "$unpacked" ;;
    *) echo "check-licenses: $archive is neither a .zip nor a .tar.gz" >&2; exit 2 ;;
esac
# The web page's zip holds the page at its top, as web servers and
# game-hosting sites take it; the others one folder zolke-VERSION-PLATFORM/.
if [ -f "$unpacked/index.html" ]; then
    top="$unpacked"
else
    top="$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d)"
    [ "$(wc -l <<<"$top")" -eq 1 ] && [ -n "$top" ] || { echo "check-licenses: $archive has no single top folder" >&2; exit 1; }
fi
programs=("$top"/zolke "$top"/zolke.exe "$top"/zolke.com "$top"/zolke.js "$top"/zolke.wasm)

found=()
status=0
while IFS= read -r -d '' file; do
    name="$(shippedAs "$(basename "$file")")"
    if [ "$name" = unknown ]; then
        echo "check-licenses: $archive ships ${file#"$top"/}, a library this check does not know" >&2
        status=1
    elif [ -n "$name" ]; then
        found+=("$name")
    fi
done < <(find "$top" -type f -print0)
for entry in "${libraries[@]}"; do
    name="${entry%% *}" how="${entry#* }"
    case "$how" in
        text:*)
            for program in "${programs[@]}"; do
                if [ -f "$program" ] && grep -qaF -- "${how#text:}" "$program"; then
                    found+=("$name")
                    break
                fi
            done ;;
        with:*)
            if printf '%s\n' "${found[@]}" | grep -qxF -- "${how#with:}"; then
                found+=("$name")
            fi ;;
    esac
done
[ ${#found[@]} -gt 0 ] || { echo "check-licenses: no library found in $archive (no program in it?)" >&2; exit 1; }

echo "check-licenses: $(basename "$archive") has: $(printf '%s\n' "${found[@]}" | sort -u | tr '\n' ' ')"
for name in $(printf '%s\n' "${found[@]}" | sort -u); do
    if [ -z "$(find "$top/licenses/$name" -type f -size +0 2>/dev/null)" ]; then
        echo "check-licenses: $archive has $name but no licence text for it in licenses/$name/" >&2
        status=1
    fi
done
readme="$(tr -s ' \r\n' '   ' <"$top/README.txt" 2>/dev/null || true)"
for entry in "${notices[@]}"; do
    name="${entry%% *}" phrase="${entry#* }"
    if printf '%s\n' "${found[@]}" | grep -qxF -- "$name" && ! grep -qF -- "$phrase" <<<"$readme"; then
        echo "check-licenses: $archive has $name but its README.txt does not say \"$phrase\"" >&2
        status=1
    fi
done
exit $status
