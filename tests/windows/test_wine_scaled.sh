#!/usr/bin/env bash
# The Windows game at 150 % (144 dots per inch): the window in proportion, and the house
# pictures scaled in whole pixels, house colour and black only, as the described game sets them.
# Run under with_xvfb.sh and with_wine.sh. Usage: test_wine_scaled.sh GAME.exe SCREENSHOT_DIR
set -uo pipefail
exe=$1
shots=$2
mkdir -p "$shots"
status=0
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w
source "$(dirname "$0")/../desktop/x_session.sh"
source "$(dirname "$0")/described.sh"
# Two steps down from no entry choose the colour list's second entry, and paint house 1 in it.
painted=$(described entries Boja | sed -n 2p)
paint=$(described colour "$painted")
wine "$exe" &
game=$!
main=$(window "$main_title") || exit 1
keys "$main" Down Down
inColour() {
    import -window "$main" "$shots/windows-150.png" &&
        convert "$shots/windows-150.png" -fill black +opaque "$paint" -fill white \
            -opaque "$paint" -format '%[fx:int(mean*w*h+0.5)]' info:
}
painted() { [ "$(inColour)" -ge 480 ]; }
eventually painted || true # once house 1 is painted; the checks below say if it is not
width=$(identify -format '%w' "$shots/windows-150.png")
# The client area's width at 150 %, and the frame adds a few pixels.
read -r client _ <<<"$(described client FRM_Main 144)"
if [ "$width" -lt "$client" ] || [ "$width" -gt $((client + 14)) ]; then
    echo "FAIL: the window is $width pixels wide at 150 %, its client area $client" >&2
    status=1
fi
count=$(inColour)
# The house's pixels drawn as 1.5 x 1.5 blocks on average: 2.25 times as many, within a tenth.
if [ "$count" -lt $((house_pixels * 225 * 9 / 1000)) ] ||
    [ "$count" -gt $((house_pixels * 225 * 11 / 1000)) ]; then
    echo "FAIL: $count pixels of $painted for the house at 150 %" >&2
    status=1
fi
# Inside house 1's box only its colour and black: no blended colours at the edges. The client
# area starts 4 pixels right of and 31 below the window's corner; 3 pixels in from the box's
# edge.
read -r left top size _ <<<"$(described place FRM_Main PIC_Kuca_1 144)"
colours=$(convert "$shots/windows-150.png" \
    -crop "$((size - 6))x$((size - 6))+$((left + 4 + 3))+$((top + 31 + 3))" \
    -unique-colors -format '%k' info:)
if [ "$colours" -gt 2 ]; then
    echo "FAIL: $colours colours in house 1's box" >&2
    status=1
fi
xdotool key "$(access FRM_Main CMD_Izlaz)"
wait "$game"
[ $status -eq 0 ] &&
    echo "the game at 150 %: $width pixels wide, $count pixels of $painted, 2 colours"
exit $status
