#!/usr/bin/env bash
# Plays the cross-built Windows game under Wine with real key presses (XTEST), reading its
# state from the Windows side with the inspector and its pictures from screenshots: the version
# block, the tab cycle, picks with the drop-down closed and open, Enter and Esc outside and
# inside a drop-down, the attempts cycle, solving, the instructions, the About dialog closed
# by Enter, Esc and OK, and the three ways out (CMD_Izlaz, Alt+F4, the close box).
# Run under with_xvfb.sh and with_wine.sh.
# Usage: test_wine_game.sh GAME.exe INSPECTOR.exe SCREENSHOT_DIR
set -uo pipefail
exe=$1
inspector=$2
shots=$3
mkdir -p "$shots"
source "$(dirname "$0")/../desktop/x_session.sh"
over() { [ "$("${@:2}")" -gt "$1" ] && echo yes; } # over N COMMAND...: yes if it prints more
inspect() { wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; }
count() { # pixels of colour $2 in window $1, or in its band of columns $3 to $3 + $4
    import -window "$1" "$shots/.count.png" &&
        convert "$shots/.count.png" ${3:+-crop "${4}x2000+$3+0"} -fill black +opaque "$2" \
            -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The band of window columns that holds house n's box (the window's frame is a few pixels).
house() { echo $((44 + 80 * ($1 - 1))) 44; }
start() {
    wine "$exe" &
    game=$!
    main=$(window "^Trobekov test inteligencije \(by ") || { echo "FAIL: no window" >&2; exit 1; }
    expect "focus at start" CMB_1_Boja inspect focus
}
message() { # the open message's text; then Enter closes it
    local box
    box=$(window "^Trbekov test inteligencije$") || { echo "(no message)"; return; }
    inspect message
    keys "$box" Return
    [ "$(gone "^Trbekov test inteligencije$")" = yes ] || echo "(message stayed open)"
}

# The version block, as GetFileVersionInfoW reads it.
version=$(inspect version "$(winepath -w "$exe")")
for field in Translation=040904B0 CompanyName="Devarari tim" FileVersion=1.00 \
    InternalName=DevarariDuri OriginalFilename=DevarariDuri.exe ProductName=TrobekTest \
    ProductVersion=1.00; do
    check "version block" "$(grep -x "$field" <<<"$version")" "$field"
done

start
expect "black house tiles" yes over 15000 count "$main" '#000000'
expect "white header strip" yes over 20000 count "$main" '#FFFFFF'
import -window "$main" "$shots/windows-main.png"

# The 35 tab stops, and back to the first.
rows=(Boja Poreklo Pice Sport Ljubimac)
stops=()
for house in 1 2 3 4 5; do
    for row in "${rows[@]}"; do
        [ $house -gt 1 ] && [ $row = Sport ] && continue
        stops+=("CMB_${house}_$row")
    done
done
stops+=(CMD_Uputstvo CMD_Provera CMD_Restart CMD_O CMD_Izlaz)
for house in 1 2 3 4 5; do stops+=("PIC_Kuca_$house"); done
for house in 2 3 4 5; do stops+=("CMB_${house}_Sport"); done
for i in $(seq 1 35); do
    keys "$main" Tab
    expect "tab stop $i" "${stops[$((i % 35))]}" inspect focus
done
keys "$main" shift+Tab
expect "Shift+Tab from the first stop" CMB_5_Sport inspect focus
keys "$main" Tab
expect "Tab from the last stop" CMB_1_Boja inspect focus

# Picks with the list closed: each step is a pick, and paints.
keys "$main" Down Down
expect "house 1 red" 236 count "$main" '#FF0000'
expect "the red house is house 1's" 236 count "$main" '#FF0000' $(house 1)
import -window "$main" "$shots/windows-colour.png"
# With the drop-down open, Enter picks and Esc closes it; neither checks nor restarts.
keys "$main" alt+Down
expect "the drop-down opens" yes inspect dropped CMB_1_Boja
keys "$main" Down Return
expect "picked in the open drop-down" Plava inspect text CMB_1_Boja
expect "the drop-down closes on Enter" no inspect dropped CMB_1_Boja
expect "house 1 blue" 236 count "$main" '#0000FF'
check "no check from Enter in the drop-down" "$(invisible "^Trbekov test inteligencije$" &&
    echo none)" none
check "caption" "$(inspect text CMD_Provera)" "&Provera (3)"
keys "$main" alt+Down
expect "the drop-down opens again" yes inspect dropped CMB_1_Boja
keys "$main" Escape
expect "the drop-down closes on Esc" no inspect dropped CMB_1_Boja
check "Esc in the drop-down restarts nothing" "$(inspect text CMB_1_Boja)" Plava

# Enter outside a drop-down checks; three wrong checks start a fresh round.
keys "$main" Return
check "first check" "$(message)" "Resenje nije tacno...|Pokusajte ponovno!"
expect "caption after one" "&Provera (2)" inspect text CMD_Provera
keys "$main" Escape
expect "Esc restarts" " " inspect text CMB_1_Boja
expect "Restart clears the house" 0 count "$main" '#0000FF'
keys "$main" Return
check "second check" "$(message)" "Resenje nije tacno...|Pokusajte ponovno!"
keys "$main" Return
check "third check" "$(message)" "Resenje nije tacno...|Iskoristili ste sva tri pokusaja!"
expect "fresh attempts" "&Provera (3)" inspect text CMD_Provera
expect "the focus is back on its list after a message" CMB_1_Boja inspect focus

# Solving: every list from its blank entry (the sixth) up to the solution's word.
declare -A index=(
    [1_Boja]=4 [1_Poreklo]=3 [1_Pice]=4 [1_Sport]=2 [1_Ljubimac]=1
    [2_Boja]=2 [2_Poreklo]=1 [2_Pice]=0 [2_Sport]=0 [2_Ljubimac]=0
    [3_Boja]=1 [3_Poreklo]=0 [3_Pice]=2 [3_Sport]=3 [3_Ljubimac]=3
    [4_Boja]=3 [4_Poreklo]=2 [4_Pice]=1 [4_Sport]=4 [4_Ljubimac]=4
    [5_Boja]=0 [5_Poreklo]=4 [5_Pice]=3 [5_Sport]=1 [5_Ljubimac]=2
)
expect "start of the walk" CMB_1_Boja inspect focus
for stop in "${stops[@]}"; do
    if [[ $stop == CMB_* ]]; then
        steps=$((5 - ${index[${stop#CMB_}]}))
        up=()
        for _ in $(seq $steps); do up+=(Up); done
        keys "$main" "${up[@]}"
    fi
    keys "$main" Tab
done
expect "the walk ends where it began" CMB_1_Boja inspect focus
expect "house 3 red" 236 count "$main" '#FF0000' $(house 3)
expect "house 1 yellow" 236 count "$main" '#FFFF00' $(house 1)
keys "$main" Return
check "solved" "$(message)" "Cestitamo!|Uspesno ste resili Trbekov test."
expect "a right check spends an attempt" "&Provera (2)" inspect text CMD_Provera

keys "$main" alt+u
instructions=$(message)
start_of="Trobekov test inteligencije|Uputstvo za resavanje||Ovaj zadatak je osmislio"
end_of="Ovo treba resiti za 30 minuta. Imate ukupno 3 pokusaja. Srecno!"
check "instructions begin" "${instructions:0:${#start_of}}" "$start_of"
check "instructions end" "${instructions: -${#end_of}}" "$end_of"
check "instructions paragraphs" "$(grep -o '||' <<<"$instructions" | wc -l)" 3

for close in Return Escape space; do
    keys "$main" alt+o
    about=$(window "^O programu$") || { check "About opens" no yes; continue; }
    import -window root "$shots/windows-about.png"
    keys "$about" "$close"
    check "About closed by $close" "$(gone "^O programu$")" yes
done
check "the board after About" "$(inspect text CMB_5_Ljubimac)" Pas

keys "$main" alt+i
wait "$game"
check "exit by CMD_Izlaz" "$?" 0

start
# From a house box: Wine's combo box keeps Alt+F4 to itself, which Windows' does not.
keys "$main" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect "focus for Alt+F4" PIC_Kuca_5 inspect focus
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
