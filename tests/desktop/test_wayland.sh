#!/usr/bin/env bash
# Plays the built game on Wayland: weston on a private X server (its X11 backend turns XTEST
# key presses into Wayland key events), the game's requests read from its WAYLAND_DEBUG log,
# and house colours from weston's screenshots. Checks the exact titles, the fixed size, both
# dialogs parented to the main window, Enter and Esc inside and outside an open list, the
# About dialog, and exit with code 0.
# Usage: test_wayland.sh GAME SCREENSHOT_DIR (run under with_session.sh --wayland)
set -uo pipefail
game=$1
shots=$2
here=$(dirname "$0")
source "$here/x_session.sh"
source "$here/wayland_log.sh"
source "$here/../described/described.sh"
# In the sanitizer build: whole stacks for every allocation, so that the leaks Qt's Wayland
# client leaves at exit are known by its frames and suppressed (tests/lsan.supp), and any other
# still fails the test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
mkdir -p "$shots"
work=$(mktemp -d)
log=$work/wayland.log
game_pid=
# A test that ends early ends the game it started; the log is kept for whoever looks into it.
trap 'status=$?; [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null
    [ "$status" -eq 0 ] || game_said; cp "$log" "$shots/wayland.log" 2>/dev/null; rm -rf "$work"' EXIT
# Weston's window on the X server, which has the input focus and takes the keys for the game.
compositor=${DEVARARI_COMPOSITOR_WINDOW:?run under with_session.sh --wayland}
# on_dialog: the keyboard is on a window other than the main one.
on_dialog() { local k; k=$(keyboard); [ "$k" != none ] && [ "$k" != "$surface" ]; }
# open_list WHAT: opens the focused list as a player does, Alt+Down held until the drop-down is
# shown: the compositor grants its grab only for the newest key event, and a key let go before
# the game asks (on a loaded machine) would close the drop-down at once.
open_list() {
    local shown
    shown=$(grep -cE '\] xdg_popup@[0-9]+\.configure\(' "$log")
    xdotool keydown alt+Down
    await "$1" $((shown + 1)) grep -cE '\] xdg_popup@[0-9]+\.configure\(' "$log"
    xdotool keyup Down alt
}
# red: pure red pixels on the screen, which only a red house shows; ImageMagick in the C locale,
# where its coders are found by name (under tr_TR it finds none for "info:").
red() {
    (cd "$work" && rm -f wayland-screenshot*.png && weston-screenshooter >/dev/null 2>&1 &&
        LC_ALL=C convert wayland-screenshot*.png -fill black +opaque '#FF0000' -fill white \
            -opaque '#FF0000' -format '%[fx:int(mean*w*h+0.5)]' info:-)
}
shot() { (cd "$work" && cp wayland-screenshot*.png "$shots/$1"); }
# dialog_opens WHAT CAPTION: a dialog of that caption opens over the main window, takes the
# keyboard and is screenshot; its toplevel's id is left in $dialog. Its requests are counted
# from its own toplevel on: libwayland gives a freed id to the next new object, so About's may
# be the one the message box had.
dialog_opens() {
    await "$1 opens" 1 requests "xdg_toplevel@[0-9]+\.set_title\(\"$(pattern "$2")\"\)"
    dialog=$(toplevel "$(pattern "$2")")
    eventually on_dialog || need "$1 has the keyboard" "$(keyboard)" "not $surface"
    check "$1 is the main window's" \
        "$(requests_of "$dialog" "xdg_toplevel@$dialog\.set_parent\(xdg_toplevel@$main\)")" 1
    (cd "$work" && rm -f wayland-screenshot*.png && weston-screenshooter >/dev/null 2>&1)
}
# dialog_closes WHAT: the dialog in $dialog is gone, and the main window has the keyboard again
# and is active, so that its access keys work.
dialog_closes() {
    await "$1 closes" 1 requests_of "$dialog" "xdg_toplevel@$dialog\.destroy"
    await "the main window has the keyboard after $1" "$surface" keyboard
    eventually active || need "the main window is active after $1" no yes
}

WAYLAND_DEBUG=1 "$game" 2>"$log" &
game_pid=$!
# A title in the protocol log: the described start, then the maker's credit to the ")".
main_title="$(pattern "$main_caption")[^\"]*\\)"
client=($(described client FRM_Main))
await "the main window's title" 1 requests "xdg_toplevel@[0-9]+\.set_title\(\"$main_title\"\)"
main=$(toplevel "$main_title")
on_surface() { local k; k=$(keyboard); echo "${k%%@*}"; }
await "the main window has the keyboard" wl_surface on_surface
surface=$(keyboard)
check "no other titles" "$(requests 'xdg_toplevel@[0-9]+\.set_title' )" 1
check "fixed width and height, least" "$(requests "xdg_toplevel@$main\.set_min_size\(${client[0]}, ${client[1]}\)")" 1
check "fixed width and height, most" "$(requests "xdg_toplevel@$main\.set_max_size\(${client[0]}, ${client[1]}\)")" 1

# A pick in the open list with Enter: the house is painted, nothing is checked.
popups=$(requests 'xdg_popup@[0-9]+\.destroy')
open_list "the list opens"
keys "$compositor" Down Return
expect "Enter closes the list" $((popups + 1)) requests 'xdg_popup@[0-9]+\.destroy'
expect "house 1 red" "$house_pixels" red
shot wayland-picked.png
check "no message from Enter in the list" "$(toplevel "$(pattern "$message_caption")")" ""

# Esc in the open list only closes it.
open_list "the list opens again"
keys "$compositor" Escape
expect "Esc closes the list" $((popups + 2)) requests 'xdg_popup@[0-9]+\.destroy'
expect "the board is kept" "$house_pixels" red

# The keyboard came to the main window once and stayed there: a compositor that takes it away
# and gives it back may give it back too late, or never (weston 10's X11 backend can drop the
# focus-in that would).
check "the keyboard stays on the main window" "$(grep -cE 'wl_keyboard@[0-9]+\.leave\(' "$log")" 0

# Enter outside a list checks: a message box over the main window.
keys "$compositor" Return
dialog_opens "the check's message box" "$message_caption"
shot wayland-message.png
keys "$compositor" Return
dialog_closes "the check's message box"

# Esc outside a list restarts: the house is cleared.
keys "$compositor" Escape
expect "Esc clears the board" 0 red

# The About dialog, closed by Esc.
keys "$compositor" "$(access FRM_Main CMD_O)"
dialog_opens About "$about_caption"
about_client=($(described client FRM_O))
check "About's fixed size" \
    "$(requests_of "$dialog" "xdg_toplevel@$dialog\.set_(min|max)_size\(${about_client[0]}, ${about_client[1]}\)")" 2
shot wayland-about.png
keys "$compositor" Escape
dialog_closes About

keys "$compositor" "$(access FRM_Main CMD_Izlaz)"
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
if ! eventually ended; then
    # Where the game waits, for whoever looks into it: each thread's kernel wait, and its
    # stacks where gdb is at hand.
    for task in /proc/"$game_pid"/task/*; do
        echo "thread ${task##*/}: $(cat "$task/comm" 2>/dev/null) waits in $(cat "$task/wchan" 2>/dev/null)" >&2
    done
    command -v gdb >/dev/null && gdb -p "$game_pid" -batch -ex "thread apply all bt 20" 2>/dev/null |
        grep -E '^(Thread|#)' >&2
    echo "FAIL: CMD_Izlaz did not end the game" >&2
    kill "$game_pid"
fi
wait "$game_pid"
code=$?
game_pid=
check "exit code" "$code" 0
check "the titles sent" "$(grep -oE -- '-> xdg_toplevel@[0-9]+\.set_title\(.*\)' "$log" |
    sed -E 's/.*set_title//' | grep -vxE "\(\"($(pattern "$about_caption")|$(pattern "$message_caption")|$main_title)\"\)")" \
    ""

check "no drop-down was dismissed by the compositor" "$(grep -cE 'xdg_popup@[0-9]+\.popup_done' "$log")" 0

checks_passed
