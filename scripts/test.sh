#!/usr/bin/env bash
# Builds the game and runs every test, installing what the build and the tests need first:
# once in the normal (hardened) build, once built with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails the test it occurs in.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test || exit 1

jobs=$(nproc)
status=0

# build_and_test DIR CMAKE_OPTIONS...
build_and_test() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DBUILD_TESTING=ON -DDEVARARI_ALL_TESTS=ON "$@" &&
        cmake --build "$dir" --parallel "$jobs" &&
        ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 900
}

echo "== normal build"
build_and_test "${BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1

echo "== sanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The sanitizers split their options at blanks and colons; a value in quotes is taken whole,
# so the checkout's path may hold a space.
export LSAN_OPTIONS="suppressions='$PWD/tests/lsan.supp':print_suppressions=0"
build_and_test "${SANITIZE_BUILD_DIR:-build-sanitize}" -DCMAKE_BUILD_TYPE=Debug \
    -DDEVARARI_SANITIZE=ON || status=1

exit $status
