#!/usr/bin/env bash
# Every shipped file that names the release agrees with the release's facts as CMake's table
# gives them: the Windows version block, the About dialog and the other texts the player sees,
# the Debian package's fields and the metainfo, manual page, changelog, copyright and desktop
# entry inside it, the Windows manifest, the NSIS script and the Windows read-me, and the browser
# game's page and app manifest. The forms the facts take in each
# file (the version block's "1.00", the changelog's date) are worked out here, on their own.
# Usage: test_release_facts.sh BUILD_DIR RELEASE_TEXTS NAME=VALUE...
#   (names: program version date game short maker web email app package product build)
set -uo pipefail
# The tools' output is read, and the program's name put in upper case for the manual page's
# header, in the C locale: in a Turkish one, bash's ${name^^} makes "i" a dotted capital. The
# game's own texts are written in the locale the test was given, as a player's would be.
players_locale=${LC_ALL-}
export LC_ALL=C.UTF-8
build=$1
texts_program=$2
shift 2
for fact in "$@"; do
    declare "fact_${fact%%=*}=${fact#*=}"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../checks/checks.sh"
# has WHAT FILE LINE: FILE holds LINE, leading and trailing blanks aside.
has() {
    local lines
    lines=$(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' "$2" 2>/dev/null)
    if grep -Fxq -- "$3" <<<"$lines"; then
        check "$1" "$3" "$3"
    else
        check "$1" "(no such line in ${2#"$work/"})" "$3"
    fi
}

version=$fact_version
IFS=. read -r major minor patch tweak <<<"$version"
version_text=$(printf '%d.%02d' "$major" "$minor") # as the version block is described: 1.00
numbers="$major,$minor,${patch:-0},${tweak:-0}"
year=${fact_date%%-*}
changelog_date=$(LC_ALL=C date -u -R -d "$fact_date 12:00")
maintainer="$fact_maker <$fact_email>"

# The executable's version block (test_wine_game reads the built game's, and finds it the same).
rc=$build/DevarariDuri.rc
has "rc: file version" "$rc" "FILEVERSION $numbers"
has "rc: product version" "$rc" "PRODUCTVERSION $numbers"
has "rc: FileVersion" "$rc" "VALUE \"FileVersion\", \"$version_text\""
has "rc: ProductVersion" "$rc" "VALUE \"ProductVersion\", \"$version_text\""
has "rc: CompanyName" "$rc" "VALUE \"CompanyName\", \"$fact_maker\""
has "rc: ProductName" "$rc" "VALUE \"ProductName\", \"$fact_product\""
has "rc: InternalName" "$rc" "VALUE \"InternalName\", \"$fact_program\""
has "rc: OriginalFilename" "$rc" "VALUE \"OriginalFilename\", \"$fact_program.exe\""
# Its strings in U.S. English, Unicode: the table "040904B0", as described.
has "rc: string table" "$rc" 'BLOCK "040904B0"'
has "rc: Translation" "$rc" 'VALUE "Translation", 0x409, 1200'

# What the player reads: the About dialog, the main window and the instructions.
LC_ALL=$players_locale "$texts_program" >"$work/texts" || check "the texts program" "exit $?" "exit 0"
text() { awk -F '\t' -v where="$1" '$1 == where { print $2 }' "$work/texts"; }
check "About: version" "$(text FRM_O.Label1)" "Verzija: $version (build: $fact_build)"
check "About: name" "$(text FRM_O.Label2)" "$fact_game"
check "About: notice" "$(text FRM_O.Label9)" "(c) $year $fact_maker. Sva prava zadrzana."
check "About: credit" "$(text FRM_O.Label3)" "Autor: $fact_maker, $fact_email"
check "About: address" "$(text FRM_O.Label4)" "$fact_web"
check "main window: caption" "$(text FRM_Main)" "$fact_game (by $fact_maker)"
check "main window: heading" "$(text FRM_Main.Label6)" "$fact_game"
check "main window: footer" "$(text FRM_Main.Label1)" "Za jos igrica posetite $fact_web"
check "main window: logo" "$(text FRM_Main.Image2.name)" "Logo: $fact_maker"
check "instructions: heading" "$(text instructions)" "$fact_game"

# The Debian package, and the files in it.
mkdir "$work/package"
(cd "$work/package" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null) ||
    check "cpack" failed succeeded
debs=("$work"/package/*.deb)
deb=${debs[0]}
check "deb: Package" "$(dpkg-deb -f "$deb" Package 2>/dev/null)" "$fact_package"
check "deb: Version" "$(dpkg-deb -f "$deb" Version 2>/dev/null)" "$version"
check "deb: Maintainer" "$(dpkg-deb -f "$deb" Maintainer 2>/dev/null)" "$maintainer"
root=$work/root
dpkg-deb -x "$deb" "$root" 2>/dev/null
doc=$root/usr/share/doc/$fact_package
zcat "$root/usr/share/man/man6/$fact_program.6.gz" >"$work/manual" 2>/dev/null
zcat "$doc/changelog.gz" >"$work/changelog" 2>/dev/null
metainfo=$root/usr/share/metainfo/$fact_app.metainfo.xml
has "metainfo: release" "$metainfo" "<release version=\"$version\" date=\"$fact_date\"/>"
has "metainfo: name" "$metainfo" "<name>$fact_game</name>"
has "metainfo: developer" "$metainfo" "<developer_name>$fact_maker</developer_name>"
has "metainfo: home page" "$metainfo" "<url type=\"homepage\">https://$fact_web/</url>"
has "manual page: header" "$work/manual" \
    ".TH ${fact_program^^} 6 \"$fact_date\" \"$fact_program $version\" \"Games\""
check "changelog: first entry" "$(head -n 1 "$work/changelog")" \
    "$fact_package ($version) unstable; urgency=medium"
has "changelog: its maker and date" "$work/changelog" "-- $maintainer  $changelog_date"
has "copyright: contact" "$doc/copyright" "Upstream-Contact: $maintainer"
has "copyright: holder" "$doc/copyright" "Copyright: $year $fact_maker"
has "desktop entry: name" "$root/usr/share/applications/$fact_app.desktop" "Name=$fact_game"

# The Windows program's manifest, and its packages' installer script and read-me.
has "manifest: version" "$build/DevarariDuri.manifest" \
    "<assemblyIdentity type=\"win32\" name=\"Devarari.$fact_program\" version=\"${numbers//,/.}\"/>"
nsi=$build/installer.nsi
has "NSIS: game" "$nsi" "!define GAME \"$fact_game\""
has "NSIS: maker" "$nsi" "!define MAKER \"$fact_maker\""
has "NSIS: version" "$nsi" "!define VERSION \"$version\""
has "NSIS: version resource" "$nsi" "VIProductVersion \"${numbers//,/.}\""
readme=$build/PROCITAJ.txt
heading="$fact_game $version"
check "read-me: heading" "$(sed -n 1p "$readme")" "$heading"
check "read-me: its rule" "$(sed -n 2p "$readme")" "$(printf '%*s' ${#heading} '' | tr ' ' =)"
check "read-me: maker" "$(tail -n 1 "$readme")" "$fact_maker, $fact_web"

# The browser game's app manifest, and the page's description (its title is the main window's
# caption, checked above).
manifest=$build/web-page/manifest.webmanifest
has "web manifest: name" "$manifest" "\"name\": \"$fact_game\","
has "web manifest: short name" "$manifest" "\"short_name\": \"$fact_short\","
if grep -Fq -- "<meta name=\"description\" content=\"$fact_game: " "$build/web-page/index.html"; then
    check "web page: description" "$fact_game" "$fact_game"
else
    check "web page: description" "(no description naming the game)" "$fact_game"
fi

checks_passed
