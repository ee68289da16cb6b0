#!/usr/bin/env bash
# Runs a command with a fresh Wine prefix in PREFIX_DIR set up for the tests: no window manager
# handling (there is none on Xvfb), Wine's own fonts in the prefix, and Liberation Sans Narrow
# standing in for Arial Narrow. Ends Wine's server afterwards. A prefix takes about 700 MB: it
# is removed once the command has passed, and kept for a look where it failed, or where
# DEVARARI_KEEP_WINE_PREFIX is set to anything but empty.
# Usage: with_wine.sh PREFIX_DIR COMMAND [ARGS...]
set -euo pipefail
export WINEPREFIX=${1:?the folder for the Wine prefix}
shift
# No Mono, no Gecko, and no menu entries made on the host for shortcuts made in the prefix.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine reads Unix file names in the locale's character set: in one that is not UTF-8 (the C
# locale of a system where no locale is set up) it cannot make a prefix, nor open a program, at
# a path with a letter beyond ASCII. There it is given C.UTF-8's character set; only where
# LC_ALL overrides LC_CTYPE does the whole locale become C.UTF-8.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    if [ -n "${LC_ALL:-}" ]; then
        export LC_ALL=C.UTF-8
    else
        export LC_CTYPE=C.UTF-8
    fi
fi
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
# Wine's server makes the folder of its socket under TMPDIR and leaves it there: here that is a
# folder of this run's own, which goes with it.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/devarari-wine.XXXXXX")
export TMPDIR=$scratch
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
# set_up WHAT COMMAND...: a step of making the prefix; where it fails, the run ends at once saying
# which step, with what it printed (into a file: Wine's programs that it starts may outlive it).
set_up() {
    local what=$1
    shift
    if ! "$@" >"$scratch/set-up.log" 2>&1; then
        echo "the Wine prefix was not made: $what failed, saying:" >&2
        cat "$scratch/set-up.log" >&2
        echo "the Wine prefix is kept in $WINEPREFIX" >&2
        exit 1
    fi
}
set_up "wineboot -i" wineboot -i
set_up "the X11 driver's setting" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
set_up "Arial Narrow's replacement" wine reg add 'HKCU\Software\Wine\Fonts\Replacements' \
    /v 'Arial Narrow' /d 'Liberation Sans Narrow' /f
set_up "Wine's fonts copied in" cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
set_up "wineserver -w" wineserver -w
status=0
"$@" || status=$?
# Every process of the prefix ends with its server, before the prefix goes.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
if [ "$status" -ne 0 ]; then
    echo "the Wine prefix is kept in $WINEPREFIX" >&2
elif [ -z "${DEVARARI_KEEP_WINE_PREFIX:-}" ]; then
    rm -rf "$WINEPREFIX"
fi
exit "$status"
