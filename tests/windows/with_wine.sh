#!/usr/bin/env bash
# Runs a command with a fresh Wine prefix in PREFIX_DIR set up for the tests: no window manager
# handling (there is none on Xvfb), Wine's own fonts in the prefix, and Liberation Sans Narrow
# standing in for Arial Narrow. Ends Wine's server afterwards. A prefix takes about 700 MB: it
# is removed once the command has passed, and kept for a look where it failed, or where
# DEVARARI_KEEP_WINE_PREFIX is set to anything but empty.
# Windows' language for its user interface, which the game follows, is DEVARARI_WINE_LANGUAGE, a
# POSIX locale name: de_DE.UTF-8 unless set, a language the game has no catalogue for, so that
# it shows the described texts whatever the machine's locale is (Wine makes the C locale en-US).
# Wine takes it from LC_MESSAGES, and only where that locale is on the machine: it is compiled
# into a folder of the run's own (LOCPATH). Wine 8 knows Serbian in Cyrillic letters only by
# the modifier "@cyrillic" (sr_RS.UTF-8@cyrillic: sr-Cyrl-RS); plain sr_RS it makes en-US.
# Usage: with_wine.sh PREFIX_DIR COMMAND [ARGS...]
set -euo pipefail
export WINEPREFIX=${1:?the folder for the Wine prefix}
shift
# No Mono, no Gecko, and no menu entries made on the host for shortcuts made in the prefix.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
# Wine's server makes the folder of its socket under TMPDIR and leaves it there: here that is a
# folder of this run's own, which goes with it.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/devarari-wine.XXXXXX")
export TMPDIR=$scratch
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
# Wine's programs run with the user interface's language, and with every other category
# C.UTF-8, built into the C library (so found under LOCPATH too): Wine reads Unix file names in
# the locale's character set, and in one that is not UTF-8 it cannot make a prefix, nor open a
# program, at a path with a letter beyond ASCII. Only they do: the test's own tools keep the
# caller's locale. Each is called through a script of the run's own that sets it.
ui_language=${DEVARARI_WINE_LANGUAGE:-de_DE.UTF-8}
if [[ $ui_language != *_*.UTF-8* ]]; then
    echo "with_wine.sh: DEVARARI_WINE_LANGUAGE=$ui_language is not a locale such as de_DE.UTF-8" >&2
    exit 1
fi
locales=$scratch/locales
mkdir -p "$locales" "$scratch/bin"
source_locale=${ui_language%%.*}${ui_language#*.UTF-8}
source_locale=${source_locale%@cyrillic}
if ! localedef -c -i "$source_locale" -f UTF-8 "$locales/$ui_language" >"$scratch/locale.log" 2>&1 &&
    [ ! -e "$locales/$ui_language/LC_MESSAGES" ]; then
    echo "the locale $ui_language was not made from $source_locale, localedef saying:" >&2
    cat "$scratch/locale.log" >&2
    exit 1
fi
for program in wine wineboot; do
    found=$(command -v "$program") || { echo "with_wine.sh: no $program" >&2; exit 1; }
    printf '#!/bin/bash\nexec env -u LC_ALL -u LANGUAGE -u LC_COLLATE -u LC_NUMERIC -u LC_TIME -u LC_MONETARY -u LC_PAPER -u LC_NAME -u LC_ADDRESS -u LC_TELEPHONE -u LC_MEASUREMENT -u LC_IDENTIFICATION LOCPATH=%q LANG=C.UTF-8 LC_CTYPE=C.UTF-8 LC_MESSAGES=%q %q "$@"\n' \
        "$locales" "$ui_language" "$found" >"$scratch/bin/$program"
    chmod +x "$scratch/bin/$program"
done
export PATH=$scratch/bin:$PATH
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
