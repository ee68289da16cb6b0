#!/usr/bin/env bash
# The private session every desktop and WebKit test runs in, brought up under any TMPDIR: one
# whose path holds a space and a letter beyond ASCII, and one too long for the session's sockets
# (a socket's path holds at most 107 bytes). Each kind of session answers (the X server, and on
# Wayland weston's socket), and its runtime folder is gone once it has ended.
# Usage: test_with_session.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../checks/checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
long="$work/privremena fascikla č/još jedna privremena fascikla/i još jedna, treća"
# Each row: a name, and the TMPDIR the session is brought up under.
rows=("spaced" "$work/t ž"
    "long" "$long")

# What a session's command sees: its runtime folder, and whether its servers answer.
probe='printf "%s\n" "$XDG_RUNTIME_DIR"
xdpyinfo >/dev/null 2>&1 && echo x11
[ -z "${WAYLAND_DISPLAY:-}" ] || [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || echo wayland'

for ((i = 0; i < ${#rows[@]}; i += 2)); do
    name=${rows[i]} tmp=${rows[i + 1]}
    mkdir -p "$tmp"
    for mode in x11 wayland; do
        said=$(TMPDIR="$tmp" bash "$here/with_session.sh" "--$mode" sh -c "$probe" 2>"$work/err") ||
            true
        runtime=${said%%$'\n'*}
        answered=${said#*$'\n'}
        want=x11
        [ "$mode" = x11 ] || want=$'x11\nwayland'
        check "$name TMPDIR, $mode: the session answers" "$answered" "$want"
        [ "$answered" = "$want" ] || cat "$work/err" >&2
        check "$name TMPDIR, $mode: its runtime folder is gone at the end" \
            "$([ -n "$runtime" ] && [ ! -e "$runtime" ] && echo gone)" gone
    done
done
checks_passed
