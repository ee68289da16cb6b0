#!/usr/bin/env bash
# The Windows game gives back the global atoms that name its controls: the atom table, shared by
# everything on the desktop until logout, holds as many references to the game's names after 50
# About dialogs as with the main window alone, and after the game has ended as before it began.
# Run under tests/desktop/with_session.sh and with_wine.sh.
# Usage: test_wine_atoms.sh GAME.exe INSPECTOR.exe
set -uo pipefail
exe=$1
inspector=$2
source "$(dirname "$0")/described.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# held [DUMP]: the references to the game's names (names.txt) in an atom table dump, by default
# the table as it is now.
held() {
    local dump=${1:-$work/now.txt}
    [ $# -gt 0 ] || inspect atoms >"$dump"
    awk 'NR == FNR { names[$0] = 1; next } ($2 in names) { n += $1 } END { print n + 0 }' \
        "$work/names.txt" "$dump"
}
# about KEY: opens the About dialog and closes it with KEY; says whether it opened and closed.
about() {
    local dialog
    keys "$main" "$(access FRM_Main CMD_O)"
    dialog=$(window "$about_title") || { echo "did not open"; return; }
    [ -n "${1:-}" ] || return 0 # left open for the caller
    keys "$dialog" "$1"
    [ "$(gone "$about_title")" = yes ] && echo closed || echo "stayed open"
}

# Before the game, the table as it is; the game's names are learnt from its windows below.
inspect atoms >"$work/before.txt"

wine "$exe" &
game=$!
main=$(window "$main_title") || exit 1
expect "focus at start" "$first_stop" inspect focus
inspect names main | sort >"$work/main-names.txt"
about ""
inspect names "$about_caption" | sort >"$work/about-names.txt"
keys "$(window "$about_title")" Return
check "About closed" "$(gone "$about_title")" yes
sort -u "$work/main-names.txt" "$work/about-names.txt" >"$work/names.txt"
# Without names to count, every count below would be nothing and agree.
check "the game's windows name their controls" \
    "$([ -s "$work/main-names.txt" ] && [ -s "$work/about-names.txt" ] && echo yes)" yes

before=$(held "$work/before.txt")
main_only=$((before + $(wc -l <"$work/main-names.txt")))
check "references with the main window open" "$(held)" "$main_only"

# 49 more, closed in each of its ways.
closes=(Return Escape space)
closed=0
for i in $(seq 1 49); do
    [ "$(about "${closes[$((i % 3))]}")" = closed ] && closed=$((closed + 1))
done
check "About dialogs opened and closed" "$closed" 49
check "references after 50 About dialogs" "$(held)" "$main_only"

keys "$main" "$(access FRM_Main CMD_Izlaz)"
wait "$game"
check "exit by CMD_Izlaz" "$?" 0
check "references after the game" "$(held)" "$before"
checks_passed "the atoms of 50 About dialogs and the main window given back"
