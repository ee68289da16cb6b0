# Shell helpers for tests that drive a program on an X server with real key presses (XTEST);
# sourced, not run. Nothing here waits a fixed time: each helper waits for what it needs.

# eventually COMMAND...: runs COMMAND until it succeeds, for 30 seconds at most.
eventually() {
    local deadline=$((SECONDS + 30))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# window TITLE_REGEX: the newest visible window whose title matches, once there is one.
window() {
    local id
    if eventually visible "$1"; then
        xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1
        return 0
    fi
    echo "no window $1" >&2
    return 1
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
    xdotool windowfocus --sync "$1"
    shift
    xdotool key --delay 30 "$@"
}

# title PROPERTY WINDOW: the window's title as the window manager reads it (_NET_WM_NAME or
# WM_NAME).
title() {
    xprop -id "$2" "$1" | sed -nE 's/^[^=]*= "(.*)"$/\1/p'
}

# The tally of a test made of many checks: check, expect, and checks_passed at the end.
failures=0
checks=0

# check WHAT ACTUAL EXPECTED
check() {
    checks=$((checks + 1))
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: got '$2', expected '$3'" >&2
        failures=$((failures + 1))
    fi
}

prints() { [ "$("${@:2}")" = "$1" ]; }

# expect WHAT EXPECTED COMMAND...: a check that passes once COMMAND prints EXPECTED.
expect() {
    local what=$1 expected=$2
    shift 2
    if eventually prints "$expected" "$@"; then
        check "$what" "$expected" "$expected"
    else
        check "$what" "$("$@")" "$expected"
    fi
}

# checks_passed: prints the tally; succeeds when no check failed.
checks_passed() {
    echo "$checks checks, $failures failed"
    [ $failures -eq 0 ]
}
