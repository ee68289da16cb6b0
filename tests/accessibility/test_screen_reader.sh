#!/usr/bin/env bash
# Runs the game with its AT-SPI bridge in a private session (X server, session bus, and the
# accessibility bus that bus starts), and checks what a screen reader receives from it.
# Usage: test_screen_reader.sh GAME
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1
exec "$here/../desktop/with_session.sh" bash -c '
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
    source "$3"
    "$1" &
    game=$!
    status=0
    /usr/bin/python3 "$2" || status=$?
    if [ "$status" -ne 0 ]; then
        # The checks failed, perhaps before they pressed CMD_Izlaz: the game is ended here.
        kill "$game" 2>/dev/null
        wait "$game"
        exit "$status"
    fi
    # The checks end by pressing CMD_Izlaz: the game ends by itself, with 0.
    ended() { ! kill -0 "$game" 2>/dev/null; }
    if ! eventually ended; then
        echo "FAIL: the game did not end on CMD_Izlaz" >&2
        kill "$game"
        status=1
    fi
    wait "$game" || { echo "FAIL: the game ended with $?" >&2; status=1; }
    exit $status
' run "$game" "$here/check_screen_reader.py" "$here/../checks/checks.sh"
