#!/usr/bin/env bash
# The Windows game at 150 % (144 dots per inch): the window in proportion, and the house
# pictures scaled in whole pixels, house colour and black only, as the described game sets them.
# Run under tests/desktop/with_session.sh and with_wine.sh.
# Usage: test_wine_scaled.sh GAME.exe SCREENSHOT_DIR
set -uo pipefail
exe=$1
shots=$2
mkdir -p "$shots"
shot=$shots/windows-150.png
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w
source "$(dirname "$0")/described.sh"
# Two steps down from no entry choose the colour list's second entry, and paint house 1 in it.
painted=$(described entries Boja | sed -n 2p)
paint=$(described colour "$painted")
wine "$exe" &
game=$!
main=$(window "$main_title")
keys "$main" Down Down
# The house's pixels drawn as 1.5 x 1.5 blocks on average: 2.25 times as many, within a tenth.
low=$((house_pixels * 225 * 9 / 1000)) high=$((house_pixels * 225 * 11 / 1000))
inColour() { import -window "$main" "$shot" && pixels "$shot" "$paint"; }
painted() { inside "$(inColour)" "$low" "$high"; }
eventually painted # once house 1 is painted; the checks below say if it is not
read -r width _ <<<"$(image_size "$shot")"
# The client area's width at 150 %, and the frame adds a few pixels.
read -r client _ <<<"$(described client FRM_Main 144)"
within "the window's width at 150 %, its client area $client" "$width" "$client" $((client + 14))
count=$(inColour)
within "pixels of $painted for the house at 150 %" "$count" "$low" "$high"
# Inside house 1's box only its colour and black: no blended colours at the edges. The client
# area starts 4 pixels right of and 31 below the window's corner; 3 pixels in from the box's
# edge.
read -r left top box _ <<<"$(described place FRM_Main PIC_Kuca_1 144)"
within "colours in house 1's box" \
    "$(colour_count "$shot" "$((box - 6))x$((box - 6))+$((left + 4 + 3))+$((top + 31 + 3))")" 1 2
keys "$main" "$(access FRM_Main CMD_Izlaz)"
wait "$game"
check "exit by CMD_Izlaz" "$?" 0
checks_passed "the game at 150 %: $width pixels wide, $count pixels of $painted"
