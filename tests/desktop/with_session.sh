#!/usr/bin/env bash
# Runs a command in a private desktop session of its own, which ends with it: a runtime folder,
# and with --x11 (the default) an Xvfb X server and a D-Bus session bus, with --wayland also a
# weston compositor on that X server (its X11 backend, so that XTEST key presses reach Wayland
# clients as key events; its X window, which has the input focus, in DEVARARI_COMPOSITOR_WINDOW),
# with --none neither. Nothing of the host's session is passed on.
# Usage: with_session.sh [--x11|--wayland|--none] COMMAND [ARGS...]
set -euo pipefail

mode=x11
case "${1:-}" in
--x11 | --wayland | --none) mode=${1#--}; shift ;;
esac

unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS XDG_SESSION_TYPE
# The session's sockets are made in its runtime folder (the deepest is at-spi/bus_0), and a
# socket's path holds at most 107 bytes: under a TMPDIR too long for them the folder goes in /tmp.
base=${TMPDIR:-/tmp}
base_bytes=$(LC_ALL=C && echo "${#base}")
[ "$base_bytes" -le 64 ] || base=/tmp
runtime=$(mktemp -d "$base/devarari-session.XXXXXX")
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
started=()
cleanup() {
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$runtime"
}
trap cleanup EXIT

if [ "$mode" = none ]; then
    "$@"
    exit
fi

source "$(dirname "$0")/../checks/checks.sh"
mkfifo "$runtime/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/displayfd" \
    >"$runtime/xvfb.log" 2>&1 &
started=($!)
# Xvfb writes its display number once it listens; where it fails, the pipe ends empty.
read -r display <"$runtime/displayfd" || true
[ -n "$display" ] || { echo "Xvfb did not start:" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

if [ "$mode" = wayland ]; then
    # The pixman renderer needs no GPU; --debug lets weston-screenshooter take screenshots.
    weston --no-config --backend=x11-backend.so --socket=wayland-test --width=1024 \
        --height=768 --use-pixman --idle-time=0 --debug --log="$runtime/weston.log" \
        </dev/null >/dev/null 2>&1 &
    started=($! "${started[@]}")
    weston_up() {
        kill -0 "${started[0]}" 2>/dev/null || return 0
        [ -S "$runtime/wayland-test" ] && xdotool search --onlyvisible --class '^Weston Compositor$' >/dev/null 2>&1
    }
    if ! eventually weston_up || ! kill -0 "${started[0]}" 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    # Weston takes the keys from its window on the X server. That window has the input focus
    # before any client starts, and keeps it: weston 10's X11 backend can drop the focus-in that
    # would give a client the keyboard again, so a client that sees the keyboard leave because
    # the focus came to weston's window late may never get it back.
    compositor=$(xdotool search --onlyvisible --class '^Weston Compositor$' | tail -n 1)
    xdotool windowfocus --sync "$compositor"
    export DEVARARI_COMPOSITOR_WINDOW=$compositor
    export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
fi

# A bus of the session's own, so that nothing starts one on the host's behalf.
dbus-run-session -- "$@"
