#!/usr/bin/env bash
# What an About dialog leaves behind in the Windows game: its private memory (the commit charge)
# over OPENINGS About dialogs, against the instructions box opened as many times beside it, in
# blocks taken in turn so that both see the same machine. Each is opened by its access key and
# closed by Enter, after a first few that fill the caches. A dialog that kept its pictures,
# fonts or controls would leave kilobytes an opening. Wine 8 itself keeps some 450 bytes for each
# About dialog (its labels drawn in a font of their own; the game's fonts, pictures and controls
# are all given back), and about nothing for a message box: About may leave twice what the box
# leaves and 1 KiB more, the growth of either counted in whole pages.
# Run under tests/desktop/with_session.sh and with_wine.sh.
# Usage: test_wine_memory.sh GAME.exe INSPECTOR.exe [OPENINGS]
set -uo pipefail
exe=$1
inspector=$2
openings=${3:-300}
source "$(dirname "$0")/described.sh"
blocks=3
wine "$exe" &
game=$!
main=$(window "$main_title")
await "focus at start" "$first_stop" inspect focus

# opens N TITLE KEY: opens the window of that title N times with KEY, closing it with Enter.
opens() {
    local box
    for _ in $(seq "$1"); do
        keys "$main" "$3"
        box=$(window "$2")
        keys "$box" Return
        [ "$(gone "$2")" = yes ] || need "$2 closed by Enter" "open" "closed"
    done
}
memory() {
    local bytes
    bytes=$(answer inspect memory)
    inside "$bytes" 1 999999999999 || need "the game's private memory" "$bytes" "a number of bytes"
    echo "$bytes"
}
about_key=$(access FRM_Main CMD_O)
box_key=$(access FRM_Main CMD_Uputstvo)
opens 20 "$about_title" "$about_key"
opens 20 "$message_title" "$box_key"
about=0 box=0
for _ in $(seq "$blocks"); do
    before=$(memory)
    opens $((openings / blocks)) "$about_title" "$about_key"
    after=$(memory)
    about=$((about + after - before))
    opens $((openings / blocks)) "$message_title" "$box_key"
    box=$((box + $(memory) - after))
done
opened=$((openings / blocks * blocks))
echo "private memory left by an About dialog: $((about / opened)) bytes," \
    "by the instructions box: $((box / opened)) bytes (over $opened openings each)"
bound=$((2 * (box > 0 ? box : 0) + 1024 * opened))
check "memory left by $opened About dialogs, at most $bound bytes" \
    "$([ "$about" -le "$bound" ] && echo within || echo "$about bytes")" within

keys "$main" "$(access FRM_Main CMD_Izlaz)"
wait "$game"
check "exit by CMD_Izlaz" "$?" 0
checks_passed
