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

# Debian's Emscripten runs its tools with whichever Node comes first on PATH; a newer Node than
# Debian's does not look in Debian's own module folder, where acorn is.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel
[ -n "$build_only" ] && exit 0

# Caddy keeps the configuration it runs and an instance id in these folders: the build's own.
build=$(cd "$build" && pwd)
export XDG_CONFIG_HOME=$build/caddy XDG_DATA_HOME=$build/caddy
export WEB_SITE=$build/site WEB_PORT=$port
echo "The game is served at http://127.0.0.1:$port/ (Ctrl+C stops it)."
exec caddy run --adapter caddyfile --config web/Caddyfile
