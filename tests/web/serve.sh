#!/usr/bin/env bash
# Serves FOLDER statically on a free port of 127.0.0.1 while COMMAND runs,
# with the address (http://127.0.0.1:PORT/) as COMMAND's last argument, and
# stops the server when the command ends, however it ends. Exits with the
# command's status.
#
# usage: tests/web/serve.sh FOLDER COMMAND [ARGUMENT...]
set -euo pipefail

folder="$1"
shift
if [ ! -d "$folder" ]; then
    echo "serve: no folder $folder" >&2
    exit 1
fi
log="$(mktemp)"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$folder" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
# Port 0: the system picks a free port, which the server names once it listens.
port=""
while [ -z "$port" ]; do
    if ! kill -0 "$server" 2>/dev/null; then
        echo "serve: the server did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
    port="$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$log")"
done
"$@" "http://127.0.0.1:$port/"
