#!/usr/bin/env bash
# Plays the cross-built Windows game under Wine with real key presses (XTEST), reading its
# state from the Windows side with the inspector and its pictures from screenshots, and comparing
# them with the described game (tests/described.json): every list's entries whole in its field,
# the version block as the resource script RC gives it (whose values test_release_facts compares
# with the release's facts), the tab cycle, picks with the drop-down closed and open, Enter and
# Esc outside and inside a drop-down, the attempts cycle, solving, the instructions, the About
# dialog centred on the screen, shutting out clicks on the main window and closed by Enter, Esc
# and OK, and the three ways out (CMD_Izlaz, Alt+F4, the close box); and the first message's
# title and text as a screen reader reads them through oleacc.
# Run under tests/desktop/with_session.sh and with_wine.sh. In another language (with_wine.sh's
# DEVARARI_WINE_LANGUAGE, and DEVARARI_CATALOGUE for tests/described), the keys are typed on
# the keyboard layout DEVARARI_XKB_LAYOUT (setxkbmap's -layout, "rs" Serbian Cyrillic), so that
# an access key in the language's letters is the key a player presses.
# Usage: test_wine_game.sh GAME.exe INSPECTOR.exe SCREENSHOT_DIR RC
set -uo pipefail
exe=$1
inspector=$2
shots=$3
rc=$4
mkdir -p "$shots"
source "$(dirname "$0")/described.sh"
# Each step plays on from the state the ones before left: after a failure, the rest would only
# wait out their limits on a game in another state.
checks_stop_at_first_failure=yes
[ -z "${DEVARARI_XKB_LAYOUT:-}" ] || setxkbmap -layout "$DEVARARI_XKB_LAYOUT" ||
    need "the keyboard layout $DEVARARI_XKB_LAYOUT" failed set
# over N COMMAND...: yes if it prints a number over N (an empty answer is none)
over() { inside "$("${@:2}")" $(($1 + 1)) 999999999 && echo yes; }
count() { # pixels of colour $2 in window $1, or in its band of columns $3 to $3 + $4
    import -window "$1" "$shots/windows-game-count.png" &&
        pixels "$shots/windows-game-count.png" "${@:2}"
}
# The band of window columns that holds house n's box (the window's frame is a few pixels).
house() {
    local left width
    read -r left _ width _ <<<"$(described place FRM_Main "PIC_Kuca_$1")"
    echo "$left" $((width + 8))
}
start() {
    wine "$exe" &
    game=$!
    main=$(window "$main_title") || { echo "FAIL: no window" >&2; exit 1; }
    expect "focus at start" "$first_stop" inspect focus
}
# message: the open message's text, and what it shows where its icon is not the information
# icon; then Enter closes it. A box of another title ends the test at once, rather than once a
# box of the right title has been waited for.
message() {
    local box icon
    check "the message box's title" "$(answer inspect box-title)" "$message_caption"
    box=$(window "$message_title") || { echo "(no message)"; return; }
    inspect message "$message_caption"
    icon=$(inspect message-icon "$message_caption")
    [ "$icon" = information ] || echo "(icon: $icon)"
    keys "$box" Return
    [ "$(gone "$message_title")" = yes ] || echo "(message stayed open)"
}
# off_centre WINDOW: how far the middle of the window on the screen is from the screen's, "x y";
# a pixel either way is none, where a half rounds.
off_centre() {
    local x y width height screen_width screen_height
    read -r x y width height < <(xdotool getwindowgeometry --shell "$1" |
        awk -F= '{v[$1] = $2} END {print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]}')
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    local dx=$((2 * x + width - screen_width)) dy=$((2 * y + height - screen_height))
    echo $((dx / 2 * (dx * dx > 4))) $((dy / 2 * (dy * dy > 4)))
}
# click NAME: a mouse click on the middle of a main window's control, where it is on the screen;
# then the pointer goes to the screen's corner, where it raises no tool tip.
click() {
    local left top width height
    read -r left top width height <<<"$(answer inspect on-screen "$1")"
    xdotool mousemove $((left + width / 2)) $((top + height / 2)) click 1
    read -r width height < <(xdotool getdisplaygeometry)
    xdotool mousemove $((width - 1)) $((height - 1))
}
said() { described message "$1" | paste -sd '|'; } # a described message, as the inspector shows it
colour() { described colour "$1"; }

# The version block, as GetFileVersionInfoW reads it, is the one the resource script gives.
# The script is read in the C locale: in a Turkish one, [A-Za-z] leaves out "i".
script_block() {
    LC_ALL=C sed -nE 's/^[[:space:]]*((FILE|PRODUCT)VERSION [0-9,]+)[[:space:]]*$/\1/p
        s/^[[:space:]]*VALUE "([A-Za-z]+)", "(.*)"[[:space:]]*$/\1=\2/p' "$rc"
    local language page # the translation: a language and a code page
    read -r language page < <(LC_ALL=C sed -nE \
        's/^[[:space:]]*VALUE "Translation", *(0x[0-9A-Fa-f]+), *([0-9]+).*$/\1 \2/p' "$rc")
    printf 'Translation=%04X%04X\n' "${language:-0}" "${page:-0}"
}
check "version block" "$(inspect version "$(winepath -w "$exe")" | LC_ALL=C sort)" \
    "$(script_block | LC_ALL=C sort)"

start
expect "black house tiles" yes over 15000 count "$main" '#000000'
expect "white header strip" yes over 20000 count "$main" '#FFFFFF'
import -window "$main" "$shots/windows-main.png"

# Every list shows each of its entries whole: each entry in turn is chosen in every list at once
# (CB_SETCURSEL, which tells the game nothing), and one is cut where its ink reaches the last
# column of the list's field, just short of the drop button. The field is where the list with
# the focus shows its highlight: the columns of its middle row that differ from those of a list
# of its width without the focus. Ink is what differs from the screen with the lists blank.
mapfile -t lists < <(answer inspect lists)
# The pointer out of the way of the lists meanwhile, where it raises no tool tip.
read -r pointer_x pointer_y < <(xdotool getmouselocation --shell | sed -nE 's/^[XY]=//p' |
    paste -sd ' ')
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
xdotool mousemove $((screen_width - 1)) $((screen_height - 1))
# first_of FILTER: the first line of the lists' whose name FILTER (an awk expression of n) takes
first_of() {
    printf '%s\n' "${lists[@]}" | awk -v n="$first_stop" "$1"' && !done {print; done = 1}'
}
read -r _ left top width height _ < <(first_of '$1 == n')
check "every list as wide as the first" \
    "$(printf '%s\n' "${lists[@]}" | awk -v w="$width" '$4 != w {print $1}')" ""
read -r _ other_left other_top _ other_height _ < <(first_of '$1 != n')
blank=$shots/windows-entries-blank.png
import -window root "$blank"
row() { # IMAGE LEFT Y WIDTH: the colours of a row of pixels, one a line
    LC_ALL=C convert "$1" -crop "${4}x1+$2+$3" +repage txt:- |
        LC_ALL=C awk 'NR > 1 {match($0, /#[0-9A-Fa-f]+/); print substr($0, RSTART, RLENGTH)}'
}
field_end=$(paste <(row "$blank" "$left" $((top + height / 2)) "$width") \
    <(row "$blank" "$other_left" $((other_top + other_height / 2)) "$width") |
    awk '$1 != $2 {end = NR - 1} END {print end}')
check "a field found in the list with the focus" "$(inside "$field_end" 8 "$width" && echo yes)" yes
# The lists' band of the screen, "WIDTHxHEIGHT+LEFT+TOP".
band=$(printf '%s\n' "${lists[@]}" | awk 'NR == 1 {l = $2; t = $3}
    {l = $2 < l ? $2 : l; t = $3 < t ? $3 : t}
    {r = $2 + $4 > r ? $2 + $4 : r; b = $3 + $5 > b ? $3 + $5 : b}
    END {print r - l "x" b - t "+" l "+" t}')
# inked SHOT: "NAME INK CUT" for each list, INK 1 where its field shows ink, CUT 1 where the
# field's last column does.
inked() {
    LC_ALL=C convert "$blank" "$1" -compose difference -composite -crop "$band" +repage txt:- |
        LC_ALL=C awk -v end="$field_end" -v band="$band" 'NR == FNR {
                split(band, b, /[x+]/)
                name[NR] = $1; x[NR] = $2 - b[3]; y[NR] = $3 - b[4]; h[NR] = $5; n = NR; next
            }
            FNR > 1 {
                split($1, at, /[,:]/)
                match($0, /#[0-9A-Fa-f]+/)
                if (substr($0, RSTART, RLENGTH) ~ /^#0+$/) next
                for (i = 1; i <= n; ++i)
                    if (at[2] >= y[i] && at[2] < y[i] + h[i] && at[1] >= x[i] &&
                        at[1] <= x[i] + end) {
                        ink[i] = 1
                        if (at[1] == x[i] + end) cut[i] = 1
                    }
            }
            END {for (i = 1; i <= n; ++i) print name[i], ink[i] + 0, cut[i] + 0}' \
            <(printf '%s\n' "${lists[@]}") -
}
# Each list's entries, "NAME:INDEX" to the entry.
declare -A entry
for list in "${lists[@]}"; do
    list=${list%% *}
    at=0
    while IFS= read -r word; do
        entry[$list:$at]=$word
        at=$((at + 1))
    done < <(described entries "${list##*_}")
done
# shows INDEX SHOT: a screenshot once every list whose entry INDEX is a word (the blank entry is
# a space) shows ink.
shows() {
    local name ink word unshown=
    import -window root "$2" || return 1
    while read -r name ink _; do
        word=${entry[$name:$1]:-}
        [ "$ink" = 1 ] || [ -z "${word// /}" ] || unshown+=" $name"
    done < <(inked "$2")
    [ -z "$unshown" ]
}
cut=()
count=$(printf '%s\n' "${lists[@]}" | awk '$6 > most {most = $6} END {print most + 0}')
# From the last entry to the first: a list's keys walk on from the entry last chosen, even once
# it is blank again, and the game starts its lists from the first.
for ((at = count - 1; at >= 0; --at)); do
    wine "$inspector" choose "$at" >/dev/null 2>&1
    shot=$shots/windows-entries-$at.png
    eventually shows "$at" "$shot" || check "entry $at shown in every list" no yes
    mapfile -t -O "${#cut[@]}" cut < <(inked "$shot" | awk -v at="$at" '$3 == 1 {print $1 ":" at}')
done
check "entries cut under the drop button" "${cut[*]:-none}" none
wine "$inspector" choose -1 >/dev/null 2>&1
same() { # the screen as it was with the lists blank
    local again=$shots/windows-entries-again.png
    import -window root "$again" &&
        [ "$(LC_ALL=C compare -metric AE "$blank" "$again" null: 2>&1)" = 0 ]
}
check "the lists blank again" "$(eventually same && echo yes)" yes
xdotool mousemove "$pointer_x" "$pointer_y"

# The tab stops, and back to the first.
mapfile -t stops < <(described tab-order FRM_Main)
n=${#stops[@]}
for i in $(seq 1 "$n"); do
    keys "$main" Tab
    expect "tab stop $i" "${stops[$((i % n))]}" inspect focus
done
keys "$main" shift+Tab
expect "Shift+Tab from the first stop" "${stops[$((n - 1))]}" inspect focus
keys "$main" Tab
expect "Tab from the last stop" "$first_stop" inspect focus

# Picks with the list closed: each step is a pick, and paints. The list starts with no entry
# chosen, so two steps down choose its second.
mapfile -t colours < <(described entries Boja)
keys "$main" Down Down
expect "house 1 ${colours[1]}" "$house_pixels" count "$main" "$(colour "${colours[1]}")"
expect "the ${colours[1]} house is house 1's" "$house_pixels" count "$main" "$(colour "${colours[1]}")" \
    $(house 1)
import -window "$main" "$shots/windows-colour.png"
# About opens centred on the screen and shuts the main window out: a click on its Restart,
# which the key that closes About follows, clears nothing.
keys "$main" "$(access FRM_Main CMD_O)"
about=$(window "$about_title")
check "About's middle off the screen's" "$(off_centre "$about")" "0 0"
click CMD_Restart
keys "$about" Return
# Read before About is waited for: where the click went through, it has cleared the list by now.
check "Restart clicked while About was open" "$(inspect text CMB_1_Boja)" "${colours[1]}"
check "About closed" "$(gone "$about_title")" yes
# Its access key left the focus on CMD_O: Tab walks on from there to the first stop.
at=0
while [ "$at" -lt "$n" ] && [ "${stops[at]}" != CMD_O ]; do at=$((at + 1)); done
presses=()
for (( ; at < n; ++at)); do presses+=(Tab); done
keys "$main" "${presses[@]}"
expect "the focus back on the first stop" "$first_stop" inspect focus
# With the drop-down open, Enter picks and Esc closes it; neither checks nor restarts.
keys "$main" alt+Down
expect "the drop-down opens" yes inspect dropped CMB_1_Boja
keys "$main" Down Return
expect "picked in the open drop-down" "${colours[2]}" inspect text CMB_1_Boja
expect "the drop-down closes on Enter" no inspect dropped CMB_1_Boja
expect "house 1 ${colours[2]}" "$house_pixels" count "$main" "$(colour "${colours[2]}")"
check "no check from Enter in the drop-down" "$(invisible "$message_title" && echo none)" none
attempts=$(described attempts)
check "caption" "$(inspect text CMD_Provera)" "$(described check-caption "$attempts")"
keys "$main" alt+Down
expect "the drop-down opens again" yes inspect dropped CMB_1_Boja
keys "$main" Escape
expect "the drop-down closes on Esc" no inspect dropped CMB_1_Boja
check "Esc in the drop-down restarts nothing" "$(inspect text CMB_1_Boja)" "${colours[2]}"

# Enter outside a drop-down checks; wrong checks as many as the attempts start a fresh round,
# and Esc's restart between them gives none back.
keys "$main" Return
# What a screen reader reads of the box through the accessibility interfaces Wine offers
# (oleacc): the box's client object named by its title, and among its children's the text. Wine
# 8 gives every one of them the role "client", and its window objects no name at all.
box_read=$(answer inspect accessible "$message_caption")
check "the box's title through oleacc" "$(head -n 1 <<<"$box_read" | cut -f 1)" "$message_caption"
check "the box's text through oleacc" \
    "$(sed -n 's/^  //p' <<<"$box_read" | cut -f 1 | grep -cxF -- "$(said wrongAttemptsLeft)")" 1
check "first check" "$(message)" "$(said wrongAttemptsLeft)"
expect "caption after one" "$(described check-caption $((attempts - 1)))" inspect text CMD_Provera
keys "$main" Escape
expect "Esc restarts" "$(described entries Boja | tail -n 1)" inspect text CMB_1_Boja
expect "Restart clears the house" 0 count "$main" "$(colour "${colours[2]}")"
for i in $(seq 2 "$attempts"); do
    keys "$main" Return
    if [ "$i" -lt "$attempts" ]; then
        check "check $i" "$(message)" "$(said wrongAttemptsLeft)"
    else
        check "check $i, the last" "$(message)" "$(said wrongAllUsed)"
    fi
done
expect "fresh attempts" "$(described check-caption "$attempts")" inspect text CMD_Provera
expect "the focus is back on its list after a message" "$first_stop" inspect focus

# Solving: every list from its blank entry (the last) up to the solution's word.
expect "start of the walk" "$first_stop" inspect focus
for stop in "${stops[@]}"; do
    if [[ $stop == CMB_* ]]; then
        mapfile -t entries < <(described entries "${stop##*_}")
        word=$(described solution "$stop")
        up=()
        for ((at = ${#entries[@]} - 1; at > 0; --at)); do
            [ "${entries[at]}" = "$word" ] && break
            up+=(Up)
        done
        keys "$main" "${up[@]}"
    fi
    keys "$main" Tab
done
expect "the walk ends where it began" "$first_stop" inspect focus
for house in 3 1; do
    word=$(described solution "CMB_${house}_Boja")
    expect "house $house $word" "$house_pixels" count "$main" "$(colour "$word")" $(house "$house")
done
keys "$main" Return
check "solved" "$(message)" "$(said right)"
expect "a right check spends an attempt" "$(described check-caption $((attempts - 1)))" \
    inspect text CMD_Provera

keys "$main" "$(access FRM_Main CMD_Uputstvo)"
check "instructions" "$(message)" "$(said instructions)"

for close in Return Escape space; do
    keys "$main" "$(access FRM_Main CMD_O)"
    about=$(window "$about_title") # ends the test where About never opens
    import -window root "$shots/windows-about.png"
    keys "$about" "$close"
    check "About closed by $close" "$(gone "$about_title")" yes
done
check "the board after About" "$(inspect text CMB_5_Ljubimac)" \
    "$(described solution CMB_5_Ljubimac)"

keys "$main" "$(access FRM_Main CMD_Izlaz)"
wait "$game"
check "exit by CMD_Izlaz" "$?" 0

start
# From a house box, the nearest stop back from the first: Wine's combo box keeps Alt+F4 to
# itself, which Windows' does not.
back=1
until [[ ${stops[n - back]} == PIC_Kuca_* ]]; do back=$((back + 1)); done
presses=()
for _ in $(seq "$back"); do presses+=(shift+Tab); done
keys "$main" "${presses[@]}"
expect "focus for Alt+F4" "${stops[n - back]}" inspect focus
keys "$main" alt+F4
wait "$game"
check "exit by Alt+F4" "$?" 0

start
# Wine draws the caption itself here: the close box is at its right end.
width=$(xdotool getwindowgeometry "$main" | sed -nE 's/.*Geometry: ([0-9]+)x.*/\1/p')
xdotool mousemove --window "$main" $((width - 12)) 11 click 1
wait "$game"
check "exit by the close box" "$?" 0

checks_passed
