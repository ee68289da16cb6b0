#!/usr/bin/env bash
# The Windows game moved to a screen of another scale, as WM_DPICHANGED tells it: the window
# takes the suggested size, its controls their places at the new scale, the house pictures stay
# in whole pixels, and the About dialog opens at the scale of the window. Then back to 100 %.
# With a system scale other than 100 % (SYSTEM_DPI, Wine's LogPixels), the game first opens at
# the scale of its screen, and goes back to it at the end.
# Run under tests/desktop/with_session.sh and with_wine.sh.
# Usage: test_wine_rescale.sh GAME.exe INSPECTOR.exe DIR [SYSTEM_DPI]
set -uo pipefail
exe=$1
inspector=$2
shots=$3
system=${4:-96}
mkdir -p "$shots"
if [ "$system" != 96 ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$system" /f \
        >/dev/null 2>&1
    wineserver -w
fi
source "$(dirname "$0")/described.sh"
# Each system scale's screenshot a file of its own: the tests of two scales run side by side.
shot=$shots/windows-rescaled-$system.png
mulDiv() { echo $(((2 * $1 * $2 + $3) / (2 * $3))); }  # as Windows' MulDiv rounds
suggested() { # the client area Windows suggests on a move from DPI $1 to $2: today's, scaled
    local width height
    read -r width height <<<"$(answer inspect client main)"
    echo "$(mulDiv "$width" "$2" "$1") $(mulDiv "$height" "$2" "$1")"
}

# Controls whose described places are checked; a list's height is its font's, not described.
placed=(PIC_Kuca_1 PIC_Kuca_5 CMB_3_Pice CMD_Provera CMD_Izlaz)
laidOut() { # every control of the table where the DPI puts it
    local dpi=$1 name want got
    for name in "${placed[@]}"; do
        want=$(described place FRM_Main "$name" "$dpi")
        got=$(inspect place "$name")
        [[ $name == CMB_* ]] && want=${want% *} got=${got% *}
        [ "$got" = "$want" ] || { echo "$name at $got, not $want"; return; }
    done
    echo "all in place"
}
# Two steps down from no entry choose the colour list's second entry, and paint house 1 in it.
painted=$(described entries Boja | sed -n 2p)
paint=$(described colour "$painted")
paintedPixels() { # pixels of that colour in house 1's box
    import -window "$main" "$shot" && pixels "$shot" "$paint"
}

wine "$exe" &
game=$!
main=$(window "$main_title")
expect "focus at start" "$first_stop" inspect focus
screen=$(answer inspect dpi)
check "the screen's scale" "$screen" "$system"
expect "client area at the screen's scale" "$(described client FRM_Main "$screen")" \
    inspect client main
expect "places at the screen's scale" "all in place" laidOut "$screen"
keys "$main" Down Down
expect "house 1 painted" "$painted" inspect text CMB_1_Boja

want=$(suggested "$screen" 144)
wine "$inspector" rescale "$screen" 144
expect "client area at 150 %" "$want" inspect client main
expect "places at 150 %" "all in place" laidOut 144
# The house's pixels drawn as 1.5 x 1.5 blocks on average (2.25 times as many, within a tenth),
# in the house's colour and black only.
inRange() {
    inside "$(paintedPixels)" $((house_pixels * 225 * 9 / 1000)) \
        $((house_pixels * 225 * 11 / 1000)) && echo yes
}
expect "house 1's picture at 150 %" yes inRange
# Inside the 50-pixel box only the house's colour and black, no blended colours. The screenshot holds the
# frame too: as wide at the sides as at the bottom, the title bar above.
read -r left top _ <<<"$(answer inspect place PIC_Kuca_1)"
read -r clientWidth clientHeight <<<"$(answer inspect client main)"
read -r shotWidth shotHeight <<<"$(image_size "$shot")"
border=$(((shotWidth - clientWidth) / 2))
left=$((left + border))
top=$((top + shotHeight - clientHeight - border))
within "colours in house 1's box at 150 %" \
    "$(colour_count "$shot" "44x44+$((left + 3))+$((top + 3))")" 1 2

# The About dialog opens at the window's scale.
keys "$main" "$(access FRM_Main CMD_O)"
about=$(window "$about_title")
expect "About's client area at 150 %" "$(described client FRM_O 144)" \
    inspect client "$about_caption"
keys "$about" Return
check "About closed" "$(gone "$about_title")" yes

wine "$inspector" rescale 144 96
expect "client area back at 100 %" "$(described client FRM_Main)" inspect client main
expect "places back at 100 %" "all in place" laidOut 96
if [ "$screen" != 96 ]; then
    want=$(suggested 96 "$screen")
    wine "$inspector" rescale 96 "$screen"
    expect "client area back at the screen's scale" "$want" inspect client main
    expect "places back at the screen's scale" "all in place" laidOut "$screen"
fi
expect "the board kept" "$painted" inspect text CMB_1_Boja

keys "$main" "$(access FRM_Main CMD_Izlaz)"
wait "$game"
checks_passed "the game moved between scales"
