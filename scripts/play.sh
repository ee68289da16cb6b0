#!/usr/bin/env bash
# Builds the game and starts it, installing what the build needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh play

build=${BUILD_DIR:-build-play}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build "$build" --parallel --target DevarariDuri

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No desktop display is available here, so the game cannot open its window." >&2
    exit 1
fi
exec "$build/main_window/DevarariDuri"
