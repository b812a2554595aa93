#!/usr/bin/env bash
# Checks that a release archive (the Windows zip, the Linux tar.gz or the
# web page's zip) carries, under licenses/NAME/, the licence text of every
# library linked into its programs and of no other, that it ships no
# library file of its own (everything is linked in) and no LGPL text (no
# library is used under it), and that its README.txt says what those
# libraries' licences ask it to say. A linked library is known by a text its
# code puts into the program (the programs are stripped, so no symbol names
# are left). Prints the libraries found; fails naming each one without its
# text or its notice, each licence folder of a library not linked in, each
# library file and each LGPL text.
#
# usage: scripts/check-licenses.sh ARCHIVE
set -euo pipefail
archive="${1:-}"
[ -f "$archive" ] || { echo "check-licenses: no archive '$archive' (usage: $0 ARCHIVE)" >&2; exit 2; }

# NAME (its folder under licenses/), then how it is found: "text:WORDS" in a
# program, "with:OTHER" when it comes only with another library and leaves
# no text of its own.
libraries=(
    "sfml text:Failed to open sound file"
    # miniaudio's null device for capture: the show's own code names the
    # playback one (src/app/SoundDevice.cpp), on the page too, where no
    # miniaudio is.
    "miniaudio text:NULL Capture Device"
    # SFML's MP3 reader, the one unit minimp3 is compiled into.
    "minimp3 text:No channels in MP3 file"
    "stb text:Corrupt PNG"
    "stb text:bad zlib header"
    "freetype text:autofitter"
    "libvorbis text:Xiph.Org libVorbis"
    "libogg with:libvorbis"
    "flac text:reference libFLAC"
    "cli11 text:Print this help message and exit"
    "glad text:OpenGL ES-CM "
    "gcc-runtime text:basic_string::"
    "emscripten text:onRuntimeInitialized"
    # MinGW-w64's C runtime start-up and its winpthreads, one package.
    "mingw-w64 text:Mingw-w64 runtime failure"
)
# What README.txt must say of a library found, one phrase a row: FreeType's
# licence asks for its credit line.
notices=(
    "freetype copyright (C) 2022 The FreeType Project (www.freetype.org)"
)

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

status=0
while IFS= read -r -d '' file; do
    echo "check-licenses: $archive ships ${file#"$top"/}, a library of its own: every library must be linked in" >&2
    status=1
done < <(find "$top" -type f \( -iname '*.dll' -o -name '*.so' -o -name '*.so.*' \) -print0)

found=()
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
mapfile -t found < <(printf '%s\n' "${found[@]}" | sort -u)

echo "check-licenses: $(basename "$archive") has: ${found[*]}"
for name in "${found[@]}"; do
    if [ -z "$(find "$top/licenses/$name" -type f -size +0 2>/dev/null)" ]; then
        echo "check-licenses: $archive has $name but no licence text for it in licenses/$name/" >&2
        status=1
    fi
done
for folder in "$top"/licenses/*/; do
    [ -d "$folder" ] || continue
    name="$(basename "$folder")"
    if ! printf '%s\n' "${found[@]}" | grep -qxF -- "$name"; then
        echo "check-licenses: $archive ships licenses/$name/, but no code of $name is in its programs" >&2
        status=1
    fi
done
while IFS= read -r file; do
    echo "check-licenses: $archive ships ${file#"$top"/}, an LGPL text, though no library is used under the LGPL" >&2
    status=1
done < <(grep -rlE 'GNU (LESSER|LIBRARY) GENERAL PUBLIC LICENSE' "$top/licenses" 2>/dev/null)
readme="$(tr -s ' \r\n' '   ' <"$top/README.txt" 2>/dev/null || true)"
for entry in "${notices[@]}"; do
    name="${entry%% *}" phrase="${entry#* }"
    if printf '%s\n' "${found[@]}" | grep -qxF -- "$name" && ! grep -qF -- "$phrase" <<<"$readme"; then
        echo "check-licenses: $archive has $name but its README.txt does not say \"$phrase\"" >&2
        status=1
    fi
done
exit $status
