#!/usr/bin/env bash
# The Windows installer in each of its languages: started for a user whose Windows is in Serbian
# Cyrillic, its language box offers that language first, and each language picked in the box
# gives the installer's window its title in that language, the game's name translated. The
# installer is left with Esc on its first page each time.
# Run under tests/desktop/with_session.sh and with_wine.sh, with DEVARARI_WINE_LANGUAGE set to a
# Serbian Cyrillic locale (sr_RS.UTF-8@cyrillic).
# Usage: test_wine_installer_languages.sh SETUP.exe
set -uo pipefail
setup=$1
source "$(dirname "$0")/described.sh"

chooser_title='^Installer Language$'
# installer_title: the title of the installer's window that shows once the language is chosen
# (any window but the language box), without the blank the installer ends it with.
installer_title() {
    local id name
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        [[ $name =~ $chooser_title ]] || printf '%s\n' "${name%"${name##*[! ]}"}"
    done
}

# choose WHAT TITLE KEY...: starts the installer, presses the keys in its language box, then
# Return, and checks the title of the window that follows; leaves the installer with Esc.
choose() {
    local what=$1 expected=$2 setup_pid box page
    shift 2
    wine "$setup" &
    setup_pid=$!
    box=$(window "$chooser_title")
    keys "$box" "$@" Return
    await "the installer's title, $what" "$expected" installer_title
    page=$(window "^$(pattern "$expected")")
    keys "$page" Escape
    wait "$setup_pid"
    check "the installer left with Esc, $what: exit status" "$?" 1
    wineserver -w
}

choose "Windows' language (Serbian Cyrillic)" "Тробеков тест интелигенције Инсталација"
choose "English picked" "Trobekov Intelligence Test Setup" e
choose "Serbian Latin picked" "Trobekov test inteligencije Instalacija" s
checks_passed
