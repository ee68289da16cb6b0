#!/usr/bin/env bash
# The Windows packages: the portable zip holds the program, the licence and the read-me; the
# installer, run silently in a fresh prefix, installs for the user without asking for an
# administrator, makes a Start-menu shortcut with the game's name and icon and an entry among
# the installed programs; the game started from where the shortcut points opens and Izlaz
# ends it with 0; the silent uninstaller leaves nothing of the game behind.
# The release's facts come from the build's table, as NAME=VALUE: program (the program's file
# name), version, game (its name) and maker.
# Run under tests/desktop/with_session.sh and with_wine.sh.
# Usage: test_wine_installer.sh SETUP.exe ZIP INSPECTOR.exe NAME=VALUE...
set -uo pipefail
setup=$1
zip=$2
inspector=$3
shift 3
for fact in "$@"; do
    declare "fact_${fact%%=*}=${fact#*=}"
done
source "$(dirname "$0")/described.sh"
unix() { winepath -u "$1" 2>/dev/null; }
key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$fact_program"
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { $1 = $2 = ""; sub(/^ +/, ""); print }'; }
# Every file of the prefix's drive but the temporary ones, and the registry lines that name the game.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . \( -path '*/Temp' -o -path './windows' \) -prune -o -print | sort)
    LC_ALL=C grep -ilF -e "$fact_program" -e "$fact_game" -e "$fact_maker" "$WINEPREFIX"/*.reg 2>/dev/null |
        sed 's/^/registry: /'
}

# The zip: three files in one folder named as the zip is (whose name, with the version in it,
# the build gives).
listing=$(/usr/bin/python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
folder=$(basename "$zip" .zip)
check "zip contents" "$listing" \
    "$folder/$fact_program.exe $folder/LICENSE.txt $folder/PROCITAJ.txt"

before=$(snapshot)
wine "$setup" /S
wineserver -w
# folder NAME: the Windows folder in the environment variable NAME, as Wine's cmd expands it. The
# test ends where it cannot say, with what cmd said, rather than look for the files elsewhere.
folder() {
    local said status
    said=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    status=$?
    if [[ $said == [A-Z]:\\* && $said != *$'\n'* ]]; then
        printf '%s\n' "$said"
    else
        need "%$1% as Wine's cmd gives it" "'$said', exit status $status" "a folder"
    fi
}
programs=$(unix "$(folder LOCALAPPDATA)")/Programs/$fact_program
menu="$(folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
shortcut="$menu\\$fact_game.lnk"
for file in "$fact_program.exe" LICENSE.txt PROCITAJ.txt Uninstall.exe; do
    check "installed $file" "$([ -f "$programs/$file" ] && echo yes)" yes
done
shortcut_file=$(unix "$shortcut")
check "the Start-menu shortcut" "$([ -f "$shortcut_file" ] && echo yes ||
    echo "none at '$shortcut_file', of '$shortcut'")" yes
read -r -d '' target icon < <(inspect shortcut "$shortcut")
check "the shortcut's target" "$(unix "$target")" "$programs/$fact_program.exe"
check "the shortcut's icon" "$(unix "${icon%,*}"),${icon##*,}" "$programs/$fact_program.exe,0"
check "installed programs: name" "$(value DisplayName)" "$fact_game"
check "installed programs: version" "$(value DisplayVersion)" "$fact_version"
check "installed programs: maker" "$(value Publisher)" "$fact_maker"
check "installed programs: uninstaller" "$(unix "$(value UninstallString | tr -d '"')")" \
    "$programs/Uninstall.exe"

# Started from where the shortcut points, the game opens, and Izlaz ends it with 0.
wine "$target" &
game=$!
if main=$(window "$main_title"); then
    expect "the installed game takes input" "$first_stop" inspect focus
    keys "$main" "$(access FRM_Main CMD_Izlaz)"
    wait "$game"
    check "the installed game's exit code" "$?" 0
else
    check "the installed game's window" "none" "shown"
    kill "$game" 2>/dev/null
fi
wineserver -w

wine "$programs/Uninstall.exe" /S
wineserver -w # the uninstaller runs on from a copy of itself, and is waited for here
check "what the uninstaller left" "$(diff <(echo "$before") <(snapshot) | grep '^[<>]')" ""
checks_passed "installed, played and uninstalled"
