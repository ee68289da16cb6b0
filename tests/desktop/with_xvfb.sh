#!/usr/bin/env bash
# Runs a command on a private Xvfb X server of its own, which ends with it.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
"$@"
