# Shell helpers for tests that drive a program on an X server with real key presses (XTEST);
# sourced, not run, with the checks they make (tests/checks/checks.sh). Nothing here waits a
# fixed time: each helper waits for what it needs.
source "$(dirname "${BASH_SOURCE[0]}")/../checks/checks.sh"

# window TITLE_REGEX: the newest visible window whose title matches, once there is one. The
# test ends where none comes: every key for it would go nowhere.
window() {
    eventually visible "$1" || need "a window $1" none "one"
    xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1
}

visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
invisible() { ! visible "$1"; }

# gone TITLE_REGEX: prints yes once no visible window's title matches, no if one stays.
gone() {
    if eventually invisible "$1"; then echo yes; else echo no; fi
}

# keys WINDOW KEY...: gives the window the input focus, then presses the keys. With no window
# manager, nothing hands the focus back to a window when a modal box closes. The caller waits
# for what the keys do.
keys() {
    [ -n "$1" ] || need "a window for the keys $*" none one
    xdotool windowfocus --sync "$1"
    shift
    xdotool key --delay 30 "$@"
}

# title PROPERTY WINDOW: the window's title as the window manager reads it (_NET_WM_NAME or
# WM_NAME).
title() {
    xprop -id "$2" "$1" | sed -nE 's/^[^=]*= "(.*)"$/\1/p'
}
