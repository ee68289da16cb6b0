#!/usr/bin/env bash
# Builds the game and runs every test, installing what the build and the tests need first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build "$build" --parallel
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
