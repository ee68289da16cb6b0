#!/usr/bin/env bash
# Runs a command in a private desktop session of its own, which ends with it: a runtime folder,
# and with --x11 (the default) an Xvfb X server and a D-Bus session bus, with --wayland also a
# weston compositor on that X server (its X11 backend, so that XTEST key presses reach Wayland
# clients as key events), with --none neither. Nothing of the host's session is passed on.
# Usage: with_session.sh [--x11|--wayland|--none] COMMAND [ARGS...]
set -euo pipefail

mode=x11
case "${1:-}" in
--x11 | --wayland | --none) mode=${1#--}; shift ;;
esac

unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS XDG_SESSION_TYPE
runtime=$(mktemp -d "${TMPDIR:-/tmp}/devarari-session.XXXXXX")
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

mkfifo "$runtime/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/displayfd" \
    >"$runtime/xvfb.log" 2>&1 &
started=($!)
read -r display <"$runtime/displayfd"
export DISPLAY=":$display"

if [ "$mode" = wayland ]; then
    # The pixman renderer needs no GPU; --debug lets weston-screenshooter take screenshots.
    weston --no-config --backend=x11-backend.so --socket=wayland-test --width=1024 \
        --height=768 --use-pixman --idle-time=0 --debug --log="$runtime/weston.log" \
        </dev/null >/dev/null 2>&1 &
    started=($! "${started[@]}")
    for _ in $(seq 600); do
        [ -S "$runtime/wayland-test" ] && break
        kill -0 "${started[0]}" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
        sleep 0.05
    done
    [ -S "$runtime/wayland-test" ] || { echo "weston did not start" >&2; exit 1; }
    export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
fi

# A bus of the session's own, so that nothing starts one on the host's behalf.
dbus-run-session -- "$@"
