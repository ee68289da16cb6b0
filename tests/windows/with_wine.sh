#!/usr/bin/env bash
# Runs a command with a fresh Wine prefix under PREFIX_DIR set up for the tests: no window
# manager handling (there is none on Xvfb), Wine's own fonts in the prefix, and Liberation Sans
# Narrow standing in for Arial Narrow. Ends Wine's server afterwards.
# Usage: with_wine.sh PREFIX_DIR COMMAND [ARGS...]
set -euo pipefail
export WINEPREFIX=$1
shift
# No Mono, no Gecko, and no menu entries made on the host for shortcuts made in the prefix.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Arial Narrow' \
    /d 'Liberation Sans Narrow' /f >/dev/null 2>&1
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
wineserver -w
trap 'wineserver -k 2>/dev/null || true' EXIT
"$@"
