#!/usr/bin/env bash
# Builds the browser game and serves it on this machine with the project's server configuration
# (web/Caddyfile), installing what the build and the server need first.
# Usage: scripts/web.sh [--build-only] [--no-install] [PORT]   (the address is printed; Ctrl+C
# stops serving; --no-install, as the tests call it, leaves the packages as they are)
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=
install=yes
while [ $# -gt 0 ]; do
    case $1 in
    --build-only) build_only=yes ;;
    --no-install) install= ;;
    *) break ;;
    esac
    shift
done
port=${1:-8080}

[ -z "$install" ] || bash scripts/install-deps.sh web

# Caddy shares its port with any other server that binds it the same way (so that it can
# restart in place), so a second server on a taken port would start and take half the
# requests: the port is tried first, as a plain listener would bind it, before the build.
host=${WEB_HOST:-127.0.0.1}
[ -n "$build_only" ] || /usr/bin/python3 - "$host" "$port" <<'EOF_PYTHON'
import errno
import socket
import sys

host, port = sys.argv[1], sys.argv[2]
if not port.isdigit() or not 0 < int(port) < 65536:
    sys.exit(f"scripts/web.sh: {port!r} is not a port number")
try:
    with socket.socket(socket.AF_INET6 if ":" in host else socket.AF_INET) as s:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind((host, int(port)))
except OSError as e:
    sys.exit(f"scripts/web.sh: cannot serve on {host} port {port}: {e.strerror}"
             + (" (another server has it)" if e.errno == errno.EADDRINUSE else ""))
EOF_PYTHON

# Debian's Emscripten runs its tools with whichever Node comes first on PATH; a newer Node than
# Debian's does not look in Debian's own module folder, where acorn is.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel
[ -n "$build_only" ] && exit 0

# Caddy keeps the configuration it runs and an instance id in these folders, and its certificate
# library makes a folder of its own (else ~/.step): the build's own.
build=$(cd "$build" && pwd)
export XDG_CONFIG_HOME="$build/caddy" XDG_DATA_HOME="$build/caddy" STEPPATH="$build/caddy/step"
export WEB_SITE="$build/site" WEB_PORT="$port" WEB_HOST="$host"
caddy run --adapter caddyfile --config web/Caddyfile &
server=$!
# Ctrl+C reaches both; a signal to this script alone is passed on.
trap 'kill -TERM "$server" 2>/dev/null || true' INT TERM HUP

# The address is printed once the server answers it; a server that ends first has said why.
case $host in
0.0.0.0 | :: | "") address=127.0.0.1 ;;
*:*) address="[$host]" ;;
*) address=$host ;;
esac
started=
if /usr/bin/python3 - "http://$address:$port/" "$server" <<'EOF_PYTHON'; then
import sys
import time
import urllib.error
import urllib.request

url, server = sys.argv[1], int(sys.argv[2])
direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))  # past any http_proxy
while True:
    try:
        direct.open(urllib.request.Request(url, method="HEAD"), timeout=5).close()
        sys.exit(0)
    except urllib.error.HTTPError:
        sys.exit(0)  # it answers, if not with the page
    except OSError:
        pass
    try:
        with open(f"/proc/{server}/stat") as f:
            if f.read().rpartition(")")[2].split()[0] == "Z":
                sys.exit(1)  # ended, not yet waited for
    except FileNotFoundError:
        sys.exit(1)
    time.sleep(0.05)
EOF_PYTHON
    started=yes
    echo "The game is served at http://$address:$port/ (Ctrl+C stops it)."
fi
status=0
while :; do
    wait "$server" && status=0 || status=$?
    kill -0 "$server" 2>/dev/null || break
done
if [ "$status" -ne 0 ] && [ -z "$started" ]; then
    echo "scripts/web.sh: the server did not start (status $status; its reason is above)" >&2
elif [ "$status" -ne 0 ]; then
    echo "scripts/web.sh: the server stopped with status $status" >&2
fi
exit "$status"
