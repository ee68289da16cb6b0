#!/usr/bin/env bash
# The Windows game at 150 % (144 dots per inch): the window in proportion, and the house
# pictures scaled in whole pixels, house colour and black only.
# Run under with_xvfb.sh and with_wine.sh. Usage: test_wine_scaled.sh GAME.exe SCREENSHOT_DIR
set -uo pipefail
exe=$1
shots=$2
mkdir -p "$shots"
status=0
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w
source "$(dirname "$0")/../desktop/x_session.sh"
wine "$exe" &
game=$!
main=$(window "^Trobekov test inteligencije \(by ") || exit 1
keys "$main" Down Down
red() {
    import -window "$main" "$shots/windows-150.png" &&
        convert "$shots/windows-150.png" -fill black +opaque '#FF0000' -fill white \
            -opaque '#FF0000' -format '%[fx:int(mean*w*h+0.5)]' info:
}
painted() { [ "$(red)" -ge 480 ]; }
eventually painted || true # once house 1 is painted red; the checks below say if it is not
width=$(identify -format '%w' "$shots/windows-150.png")
# 657 pixels of client area at 150 % are 986, and the frame adds a few.
if [ "$width" -lt 986 ] || [ "$width" -gt 1000 ]; then
    echo "FAIL: the window is $width pixels wide at 150 %" >&2
    status=1
fi
red=$(red)
# 236 picture pixels drawn as 1.5 x 1.5 blocks on average.
if [ "$red" -lt 480 ] || [ "$red" -gt 580 ]; then
    echo "FAIL: $red red pixels for the house at 150 %" >&2
    status=1
fi
# Inside house 1's box only red and black: no blended colours at the edges. The client area
# starts 4 pixels right of and 31 below the window's corner, the box at 72,168 in it.
colours=$(convert "$shots/windows-150.png" -crop 44x44+78+201 -unique-colors -format '%k' info:)
if [ "$colours" -gt 2 ]; then
    echo "FAIL: $colours colours in house 1's box" >&2
    status=1
fi
xdotool key alt+i
wait "$game"
[ $status -eq 0 ] && echo "the game at 150 %: $width pixels wide, $red red pixels, 2 colours"
exit $status
