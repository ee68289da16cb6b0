#!/usr/bin/env bash
# The game started where no desktop answers: no display named, an X display that does not
# exist, a Wayland display that does not exist. Each time it must say so in one line, naming
# the variables it looked at, and exit with 1: no abort, no core file.
# Usage: test_no_display.sh GAME (run under with_session.sh --none)
set -uo pipefail
game=$1
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
ulimit -c unlimited 2>/dev/null || true

# try WHAT VARIABLE=VALUE...: runs the game with only these display settings.
try() {
    local what=$1 code
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$game" >out.txt 2>err.txt
    code=$?
    if [ $code -ne 1 ]; then
        echo "FAIL: $what: exit code $code, not 1" >&2
        status=1
    fi
    if [ "$(wc -l <err.txt)" -ne 1 ] || ! grep -q 'needs a graphical desktop' err.txt ||
        ! grep -q DISPLAY err.txt || ! grep -q WAYLAND_DISPLAY err.txt; then
        echo "FAIL: $what: it said" >&2
        cat err.txt >&2
        status=1
    fi
    if compgen -G 'core*' >/dev/null; then
        echo "FAIL: $what: left a core file" >&2
        rm -f core*
        status=1
    fi
    echo "$what: $(cat err.txt)"
}

try "no display"
# Display numbers with no server: nothing listens on them in this session.
try "an X display that does not exist" DISPLAY=:4711
try "a Wayland display that does not exist" WAYLAND_DISPLAY=wayland-4711 QT_QPA_PLATFORM=wayland
exit $status
