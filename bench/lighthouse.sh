#!/usr/bin/env bash
# Lighthouse's four scores and its load figures for the browser game, on the mobile and the
# desktop preset, against the server scripts/web.sh runs: builds the site, serves it on a free
# port, audits it in Debian's Chromium and stops the server. Not a test: run it by hand.
# Usage: bench/lighthouse.sh [REPORT_DIR]   (the JSON reports are kept there, if given)
# Lighthouse is pinned by bench/lighthouse/package-lock.json; scripts/install-deps.sh bench
# installs it.
set -euo pipefail
# REPORT_DIR as the caller named it, from the folder the caller is in.
reports=${1:+$(realpath -m -- "$1")}
cd "$(dirname "$0")/.."
lighthouse=bench/lighthouse/node_modules/.bin/lighthouse
if [ ! -x "$lighthouse" ]; then
    echo "Lighthouse is missing: run scripts/install-deps.sh bench" >&2
    exit 1
fi
reports=${reports:-$(mktemp -d)}
mkdir -p "$reports"
# Debian's emscripten runs with whichever Node comes first on PATH: web.sh sees to that. Here
# Lighthouse runs under Debian's Node.
node=/usr/bin/node

bash scripts/web.sh --build-only >/dev/null
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log=$reports/server.log
setsid bash scripts/web.sh "$port" >"$log" 2>&1 &
server=$!
trap 'kill -TERM -- -$server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
url=http://127.0.0.1:$port/
for _ in $(seq 600); do
    /usr/bin/python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1])' "$url" \
        2>/dev/null && break
    kill -0 $server 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.1
done

# The browser asks for a language the game has no catalogue for, so the page measured is the
# described one, whatever the machine's language is.
flags="--headless=new --lang=de --accept-lang=de"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox" # Chromium will not start as root without it
for preset in mobile desktop; do
    options=()
    [ $preset = desktop ] && options=(--preset=desktop)
    CHROME_PATH=$(command -v chromium) "$node" "$lighthouse" "$url" "${options[@]}" --quiet \
        --chrome-flags="$flags" --output=json --output-path="$reports/$preset.json" \
        --only-categories=performance,accessibility,best-practices,seo
    "$node" bench/lighthouse/summary.js "$preset" "$reports/$preset.json"
done
