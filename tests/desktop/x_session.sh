# Shell helpers for tests that drive a program on an X server with real key presses (XTEST);
# sourced, not run.

# window TITLE_REGEX: the newest visible window whose title matches, waiting up to 20 seconds.
window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window $1" >&2
    return 1
}

# gone TITLE_REGEX: prints yes once no visible window's title matches (10 seconds at most).
gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || { echo yes; return; }
        sleep 0.1
    done
    echo no
}

# keys WINDOW KEY...: gives the window the input focus, then presses the keys. With no window
# manager, nothing hands the focus back to a window when a modal box closes.
keys() {
    xdotool windowfocus --sync "$1"
    sleep 0.1
    shift
    xdotool key --delay 30 "$@"
    sleep 0.3
}
