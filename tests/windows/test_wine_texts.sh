#!/usr/bin/env bash
# Every label of the Windows game's main window and About dialog shows its whole text, as the
# screen shows it under Wine: no letter is cut at a label's right edge. A cut letter leaves its
# ink in the label's last column of pixels, where the column just outside shows something else.
# SYSTEM_DPI, Wine's LogPixels, sets the scale the game opens at (96, 100 %, unless given).
# Run under tests/desktop/with_session.sh and with_wine.sh.
# Usage: test_wine_texts.sh GAME.exe INSPECTOR.exe DIR [SYSTEM_DPI]
set -uo pipefail
exe=$1
inspector=$2
shots=$3
mkdir -p "$shots"
shot=$shots/windows-texts-${4:-96}
if [ -n "${4:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$4" /f >/dev/null 2>&1
    wineserver -w
fi
source "$(dirname "$0")/described.sh"

# cut TITLE SHOT: the names of the window's labels whose last column of pixels holds ink of
# their own, "none" if there are none. The label's background is that column's commonest
# colour; a pixel of another colour is ink, unless another control covers it or the column
# outside goes on with it (a rule that runs on past a heading, say).
cut() {
    local name left top width height covered found=()
    while read -r name left top width height covered; do
        LC_ALL=C convert "$2" -crop "2x$height+$((left + width - 1))+$top" +repage txt:- |
            LC_ALL=C awk -v covered=" $covered " 'NR > 1 {
                    split($1, at, /[,:]/)
                    match($0, /#[0-9A-Fa-f]+/)
                    colour[at[1], at[2]] = substr($0, RSTART, RLENGTH)
                    if (at[1] == 0) count[colour[0, at[2]]]++
                }
                END {
                    for (c in count) if (count[c] > most) { most = count[c]; background = c }
                    for (y = 0; (0, y) in colour; ++y)
                        if (colour[0, y] != background && colour[0, y] != colour[1, y] &&
                            index(covered, " " y " ") == 0) exit 1
                }' || found+=("$name")
    done < <(inspect labels "$1")
    [ ${#found[@]} -eq 0 ] && echo none || echo "${found[*]}"
}
# shown TITLE SHOT: takes a screenshot once every label of the window shows some ink.
shown() {
    local name left top width height covered
    import -window root "$2" || return 1
    while read -r name left top width height covered; do
        inside "$(colour_count "$2" "${width}x$height+$left+$top")" 2 999999999 || return 1
    done < <(inspect labels "$1")
}

wine "$exe" &
game=$!
main=$(window "$main_title") || exit 1
expect "focus at start" "$first_stop" inspect focus
eventually shown main "$shot-main.png"
check "labels cut in the main window" "$(cut main "$shot-main.png")" none

keys "$main" "$(access FRM_Main CMD_O)"
about=$(window "$about_title") || exit 1
eventually shown "$about_caption" "$shot-about.png"
check "labels cut in the About dialog" "$(cut "$about_caption" "$shot-about.png")" none
keys "$about" Return
check "About closed" "$(gone "$about_title")" yes

keys "$main" "$(access FRM_Main CMD_Izlaz)"
wait "$game"
check "exit by CMD_Izlaz" "$?" 0
checks_passed
