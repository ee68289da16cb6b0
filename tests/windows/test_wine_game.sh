#!/usr/bin/env bash
# Plays the cross-built Windows game under Wine with real key presses (XTEST): the window
# opens with its header and houses, picks paint a house, Enter checks and shows the message,
# Alt+O opens the About dialog and Enter closes it, Alt+I ends the game with exit code 0.
# Run under with_xvfb.sh and with_wine.sh. Usage: test_wine_game.sh GAME.exe SCREENSHOT_DIR
set -uo pipefail
exe=$1
shots=$2
mkdir -p "$shots"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

window() { # the newest visible window titled like $1, waiting up to twenty seconds
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
press() { xdotool windowfocus --sync "$1"; sleep 0.2; shift; xdotool key --delay 40 "$@"; sleep 0.5; }
# How many pixels of a colour a window shows.
count() { import -window "$1" "$shots/.count.png" && convert "$shots/.count.png" -fill black \
    +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:; }

wine "$exe" &
game=$!
main=$(window "^Trobekov test inteligencije \(by ") || { fail "no main window"; exit 1; }
sleep 1
import -window "$main" "$shots/windows-main.png"
[ "$(count "$main" '#000000')" -gt 15000 ] || fail "no black house tiles"
[ "$(count "$main" '#FFFFFF')" -gt 20000 ] || fail "no white header strip"

# The focus starts on house 1's colour list: Down twice is red.
press "$main" Down Down
[ "$(count "$main" '#FF0000')" -eq 236 ] || fail "house 1 is not painted red"
import -window "$main" "$shots/windows-colour.png"

press "$main" Return
box=$(window "^Trbekov test inteligencije$") || fail "no message after Enter"
import -window root "$shots/windows-message.png"
[ -n "${box:-}" ] && press "$box" Return
gone "^Trbekov test inteligencije$" || fail "the message did not close"

press "$main" alt+o
about=$(window "^O programu$") || fail "no About dialog after Alt+O"
import -window root "$shots/windows-about.png"
[ -n "${about:-}" ] && press "$about" Return
gone "^O programu$" || fail "the About dialog did not close"

press "$main" alt+i
wait "$game"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
[ $status -eq 0 ] && echo "the Windows game opened, painted, checked, showed About and ended"
exit $status
