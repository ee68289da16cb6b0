#!/usr/bin/env bash
# Runs the game with its AT-SPI bridge on a private session bus and X server, and checks what
# a screen reader receives from it.
# Usage: test_screen_reader.sh GAME
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1
exec "$here/../desktop/with_xvfb.sh" dbus-run-session -- bash -c '
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
    "$1" &
    game=$!
    status=0
    /usr/bin/python3 "$2" || status=$?
    sleep 1
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    exit $status
' run "$game" "$here/check_screen_reader.py"
