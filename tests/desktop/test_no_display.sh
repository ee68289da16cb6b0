#!/usr/bin/env bash
# The game started where its window cannot open. Where no desktop answers (no display named, an
# X display that does not exist, a Wayland display that does not exist) it must say so in one
# line, naming the variables it looked at. Where an X server answers but the platform asked for
# is wrong, it must not claim that none answers but give Qt's reason, in one or two lines. Each
# time it exits with 1: no abort, no core file.
# Usage: test_no_display.sh GAME (run under with_session.sh --x11: DISPLAY names its X server)
set -uo pipefail
game=$1
x_server=$DISPLAY
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
ulimit -c unlimited 2>/dev/null || true

fail() {
    echo "FAIL: $1" >&2
    status=1
}

# try WHAT SAYS VARIABLE=VALUE...: runs the game with only these display settings. SAYS is
# "none" for the one-line message that no desktop answers, or else a text Qt's reason contains.
try() {
    local what=$1 says=$2 code lines
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$game" >out.txt 2>err.txt
    code=$?
    [ $code -eq 1 ] || fail "$what: exit code $code, not 1"
    lines=$(wc -l <err.txt)
    if [ "$says" = none ]; then
        if [ "$lines" -ne 1 ] || ! grep -q 'needs a graphical desktop, and none answers' err.txt ||
            ! grep -q 'DISPLAY' err.txt || ! grep -q WAYLAND_DISPLAY err.txt; then
            fail "$what: it said"
            cat err.txt >&2
        fi
    elif [ "$lines" -lt 1 ] || [ "$lines" -gt 2 ] || grep -q 'none answers' err.txt ||
        ! grep -qF -- "$says" err.txt; then
        fail "$what: it did not give Qt's reason ($says) in one or two lines; it said"
        cat err.txt >&2
    fi
    if compgen -G 'core*' >/dev/null; then
        fail "$what: left a core file"
        rm -f core*
    fi
    echo "$what: $(cat err.txt)"
}

try "no display" none
# Display numbers with no server: nothing listens on them in this session.
try "an X display that does not exist" none DISPLAY=:4711
try "a Wayland display that does not exist" none WAYLAND_DISPLAY=wayland-4711 QT_QPA_PLATFORM=wayland
try "a platform that does not exist, with an X server" '"xcbb"' \
    DISPLAY="$x_server" QT_QPA_PLATFORM=xcbb
try "Wayland asked for where only an X server answers" 'wl_display' \
    DISPLAY="$x_server" WAYLAND_DISPLAY=wayland-4711 QT_QPA_PLATFORM=wayland
exit $status
