#!/usr/bin/env bash
# Runs a command in the project's Wine environment: a 64-bit Wine prefix made
# once under ${ZOLKE_CACHE:-~/.cache/zolke}/wine-prefix (~20 s, ~0.7 GB) and
# reused afterwards; Wine's debug output off; no Mono or Gecko install
# prompts (mscoree, mshtml disabled). With no command it prints the prefix.
#
# usage: scripts/wine.sh [COMMAND [ARGS...]]
#   scripts/wine.sh wine zolke.exe --help
#   scripts/wine.sh wineserver -k         ends this prefix's server only
# zolke.exe also needs an X display (DISPLAY) for its window and GL.
set -euo pipefail
for tool in wine wineboot wineserver; do
    command -v "$tool" >/dev/null || { echo "wine.sh: $tool is missing: scripts/install-deps.sh windows installs it" >&2; exit 1; }
done

cache="${ZOLKE_CACHE:-$HOME/.cache/zolke}"
export WINEPREFIX="$cache/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Made under another name and renamed when wineboot is done, so that an
# interrupted first run is never taken for a finished prefix.
if [ ! -d "$WINEPREFIX" ]; then
    echo "wine.sh: making the Wine prefix $WINEPREFIX (once)" >&2
    partial="$WINEPREFIX.partial"
    rm -rf "$partial"
    mkdir -p "$cache"
    if ! { WINEPREFIX="$partial" wineboot -i && WINEPREFIX="$partial" wineserver -w; } >/dev/null 2>&1; then
        echo "wine.sh: wineboot could not make the prefix in $partial" >&2
        exit 1
    fi
    mv "$partial" "$WINEPREFIX"
fi

if [ $# -eq 0 ]; then
    echo "$WINEPREFIX"
    exit 0
fi
exec "$@"
