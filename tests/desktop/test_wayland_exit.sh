#!/usr/bin/env bash
# Ends the game on Wayland many times in a row, each of the four ways a player leaves it in
# turn: Izlaz as soon as the window is active, the close box, Izlaz after the About dialog, and
# Izlaz after a check's message box. Every exit must end the process, with code 0, within 2 s
# of the key press or click: Qt's Wayland client can wait forever at exit (see main.cpp), and a
# wait of that kind shows here as a game that does not end.
# Usage: test_wayland_exit.sh GAME (run under with_session.sh --wayland);
# DEVARARI_EXITS sets the number of exits (default 24).
set -uo pipefail
game=$1
exits=${DEVARARI_EXITS:-24}
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/wayland_log.sh"
source "$here/../described/described.sh"
# In the sanitizer build, no leak check as the game ends: it scans the whole heap, which on a
# loaded machine took longer than the 2 s an exit is given here (960 ms on 2 busy cores, where
# the exit alone took 312 ms). test_wayland checks the leaks of a game that ends on Wayland.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
game_pid=
# A test that ends early ends the game it started, and shows what the game said.
trap 'status=$?; [ -z "$game_pid" ] || kill -9 "$game_pid" 2>/dev/null
    [ "$status" -eq 0 ] || game_said; rm -rf "$work"' EXIT
log=$work/wayland.log
# A title in the protocol log: the described start, then the maker's credit to the ")".
main_title="$(pattern "$main_caption")[^\"]*\\)"

# Weston's window on the X server, which has the input focus and takes the keys for the game.
compositor=${DEVARARI_COMPOSITOR_WINDOW:?run under with_session.sh --wayland}

# main_active, dialog_active: the main window, or a window over it, is active.
main_active() { [ "$(keyboard)" = "$surface" ] && active; }
dialog_active() { local k; k=$(keyboard); [ "$k" != none ] && [ "$k" != "$surface" ] && active; }

# dialog TITLE OPEN_KEY CLOSE_KEY: opens a dialog over the main window and closes it again.
dialog() {
    local shown id
    shown=$(requests "xdg_toplevel@[0-9]+\.set_title\(\"$1\"\)")
    keys "$compositor" "$2"
    await "$1 opens" $((shown + 1)) requests "xdg_toplevel@[0-9]+\.set_title\(\"$1\"\)"
    id=$(toplevel "$1")
    eventually dialog_active || need "$1 becomes active" no yes
    keys "$compositor" "$3"
    await "$1 closes" 1 requests_of "$id" "xdg_toplevel@$id\.destroy"
    eventually main_active || need "the main window is active again after $1" no yes
}

# pointer_events: how many pointer positions (from entry or motion) the game has been told.
pointer_events() { grep -cE 'wl_pointer@[0-9]+\.(enter|motion)\(' "$log" || true; }

# pointer: the last pointer position the game was told, in its window's whole coordinates.
pointer() {
    grep -oE 'wl_pointer@[0-9]+\.(enter\([0-9]+, wl_surface@[0-9]+|motion\([0-9]+), [0-9]+\.[0-9]+, [0-9]+' "$log" |
        sed -E 's/.*[(, ]([0-9]+)\.[0-9]+, ([0-9]+)$/\1 \2/' | tail -n 1
}

# told_since COUNT: the game has been told a pointer position after its first COUNT.
told_since() { [ "$(pointer_events)" -gt "$1" ]; }

# offset: where the compositor puts the game's window on weston's X window, as "X Y", from the
# positions the compositor reports to the game. The pointer leaves weston's window on the X
# screen (weston follows it only from its crossing into the window) and comes back to a point
# that every placement of the window covers (the middle of the 1024x768 screen, below weston's
# panel); the game's next position gives the offset. A position the game was told late (an
# entry as its window was mapped under the pointer) would give a wrong one, so the offset holds
# only once a second point is reported where it says; under load the reports may come late or
# several in one, so each is waited for, and a wrong offset is measured again.
offset() {
    local attempt seen x y
    for attempt in 1 2 3; do
        seen=$(pointer_events)
        xdotool mousemove 1270 1010
        xdotool mousemove --window "$compositor" 512 400
        eventually told_since "$seen" || continue
        read -r x y <<<"$(pointer)"
        xdotool mousemove --window "$compositor" 600 450
        if eventually prints "$((x + 88)) $((y + 50))" pointer; then
            echo "$((512 - x)) $((400 - y))"
            return
        fi
    done
    return 1
}

# close_box: clicks the main window's close box, which sits where weston put the window. Qt
# draws the close box 18 px wide, 8 px in from the right end of the title bar, centred in its
# 30 px.
close_box() {
    local dx dy gx gy gw
    read -r dx dy <<<"$(offset)"
    [ -n "${dy:-}" ] || need "the game follows the pointer" no yes
    read -r gx gy gw _ <<<"$(grep -oE -- "-> xdg_surface@[0-9]+\.set_window_geometry\([0-9, ]+\)" \
        "$log" | sed -E '1!d; s/.*\(//; s/[,)]//g')"
    xdotool mousemove --window "$compositor" $((dx + gx + gw - 8 - 9)) $((dy + gy + 15)) click 1
}

slow=0
slowest=0
for run in $(seq "$exits"); do
    way=$(((run - 1) % 4))
    : >"$log"
    WAYLAND_DEBUG=1 "$game" 2>"$log" &
    game_pid=$!
    await "run $run: the main window's title" 1 \
        requests "xdg_toplevel@[0-9]+\.set_title\(\"$main_title\"\)"
    eventually active || need "run $run: the main window becomes active" no yes
    surface=$(keyboard)
    case $way in
    0) what="Izlaz" ;;
    1) what="the close box" ;;
    2) what="Izlaz after About"; dialog "$(pattern "$about_caption")" "$(access FRM_Main CMD_O)" Escape ;;
    3) what="Izlaz after a message box"; dialog "$(pattern "$message_caption")" Return Return ;;
    esac
    if [ $way -eq 1 ]; then close_box; else keys "$compositor" "$(access FRM_Main CMD_Izlaz)"; fi
    start=$(date +%s%N)
    while kill -0 $game_pid 2>/dev/null && [ $(($(date +%s%N) - start)) -lt 2000000000 ]; do
        sleep 0.02
    done
    took=$((($(date +%s%N) - start) / 1000000))
    [ $took -le $slowest ] || slowest=$took
    if kill -0 $game_pid 2>/dev/null; then
        slow=$((slow + 1))
        echo "FAIL: run $run, $what: the game still runs 2 s later; where it waits:" >&2
        command -v gdb >/dev/null && gdb -p $game_pid -batch -ex "thread apply all bt 20" \
            2>/dev/null | grep -E '^(Thread|#)' >&2
        kill -9 $game_pid
    fi
    wait $game_pid
    code=$?
    game_pid=
    [ $code -eq 137 ] || check "run $run, $what: exit code" $code 0
done
echo "$exits exits, the slowest ended $slowest ms after the player's key press or click"
check "exits that took longer than 2 s, of $exits" $slow 0
checks_passed
