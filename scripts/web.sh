#!/usr/bin/env bash
# Builds the browser game and serves it on this machine, installing what the build needs first.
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

echo "The game is served at http://127.0.0.1:$port/ (Ctrl+C stops it)."
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port"
