#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the tree and validates the desktop files
# and the manual page, then makes the Debian package: it holds the same tree, Debian's lintian
# finds nothing wrong with it, and unpacked into a scratch root its desktop entry finds the
# program there.
# Usage: test_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd)
app=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/root/usr" >/dev/null
# Sorted byte by byte, as the list below is: a Serbian locale puts sr@latin before sr.
(cd "$work/root" && find . -type f | LC_ALL=C sort) >"$work/installed"
cat >"$work/expected" <<LIST
./usr/games/DevarariDuri
./usr/share/applications/$app.desktop
./usr/share/doc/devarariduri/changelog.gz
./usr/share/doc/devarariduri/copyright
./usr/share/icons/hicolor/16x16/apps/$app.png
./usr/share/icons/hicolor/32x32/apps/$app.png
./usr/share/icons/hicolor/48x48/apps/$app.png
./usr/share/locale/en/LC_MESSAGES/devarariduri.mo
./usr/share/locale/sr/LC_MESSAGES/devarariduri.mo
./usr/share/locale/sr@latin/LC_MESSAGES/devarariduri.mo
./usr/share/man/man6/DevarariDuri.6.gz
./usr/share/metainfo/$app.metainfo.xml
LIST
diff -u "$work/expected" "$work/installed" || fail "the installed tree differs"
[ -x "$work/root/usr/games/DevarariDuri" ] || fail "the program is not executable"

desktop=$work/root/usr/share/applications/$app.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "desktop entry categories"
grep -qx "Icon=$app" "$desktop" || fail "desktop entry icon"
grep -q '^Comment=.' "$desktop" || fail "desktop entry comment"
# Each language's name and comment, in its own letters.
entry=$(<"$desktop")
for line in 'Name[sr]=Тробеков тест интелигенције' 'Name[sr@latin]=Trobekov test inteligencije' \
    'Name[en]=Trobekov Intelligence Test' 'Comment[sr]=Откријте ко живи' \
    'Comment[sr@latin]=Otkrijte ko živi' 'Comment[en]=Find out who lives'; do
    grep -qF -- "$line" <<<"$entry" || fail "the desktop entry lacks $line"
done
metainfo=$(<"$work/root/usr/share/metainfo/$app.metainfo.xml")
for lang in sr sr@latin en; do
    grep -qF "<summary xml:lang=\"$lang\">" <<<"$metainfo" || fail "the metainfo has no $lang summary"
done
for lang in sr sr@latin en; do
    mo=$work/root/usr/share/locale/$lang/LC_MESSAGES/devarariduri.mo
    msgunfmt "$mo" >/dev/null 2>&1 || fail "the $lang catalogue is not a compiled catalogue"
done
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "appstreamcli validate"

manual=$work/root/usr/share/man/man6/DevarariDuri.6.gz
warnings=$(man --warnings -l "$manual" 2>&1 >/dev/null) || fail "man cannot read the manual page"
[ -z "$warnings" ] || fail "the manual page: $warnings"
# Each text read whole before it is searched: grep -q stops at the first match, and under
# pipefail the writer it leaves behind, killed by SIGPIPE, would fail the check.
page=$(MANWIDTH=200 man -l "$manual" 2>/dev/null | col -b)
grep -q 'takes no options' <<<"$page" || fail "the manual page's options"
changes=$(zcat "$work/root/usr/share/doc/devarariduri/changelog.gz")
grep -q '^devarariduri (' <<<"${changes%%$'\n'*}" ||
    fail "the changelog's first entry" # its version: test_release_facts

for size in 16 32 48; do
    got=$(identify -format '%m %wx%h' "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
    [ "$got" = "PNG ${size}x${size}" ] || fail "the $size-pixel icon is $got"
done

# Packed under the strictest umask a builder may have: the package's modes must not follow it.
mkdir "$work/package"
(umask 077 && cd "$work/package" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null) ||
    fail "cpack"
debs=("$work"/package/*.deb)
deb=${debs[0]}
contents=$(dpkg-deb -c "$deb")
awk '$1 !~ /^d/ { print $NF }' <<<"$contents" | LC_ALL=C sort >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the package holds another tree"
modes=$(awk '{ mode = $1 ~ /^d/ || $NF ~ /games\/DevarariDuri$/ ? "rwxr-xr-x" : "rw-r--r--"
               if (substr($1, 2) != mode) print $1, $NF }' <<<"$contents")
[ -z "$modes" ] || fail "the package's modes are not 0755 for folders and the program, 0644 else:
$modes"
[ "$(dpkg-deb -f "$deb" Package)" = devarariduri ] || fail "package name"
grep -q 'libc6 (>= ' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "the dependencies were not computed"

# Debian's own checker: no error and no warning. Information tags are shown, not failed.
# lintian 2.116 cannot read back what it unpacks under a folder whose path holds a letter beyond
# ASCII (it reports the metainfo invalid and the changelog no Debian changelog), so there it
# unpacks in a folder of its own under /tmp.
lintian_tmp=${TMPDIR:-/tmp}
if LC_ALL=C grep -q '[^ -~]' <<<"$lintian_tmp"; then
    lintian_tmp=$(mktemp -d -p /tmp)
    trap 'rm -rf "$work" "$lintian_tmp"' EXIT
fi
if ! TMPDIR=$lintian_tmp lintian --fail-on error,warning --info "$deb" >"$work/lintian" 2>&1; then
    grep -v 'running with root privileges' "$work/lintian" >&2
    fail "lintian reports errors or warnings"
fi
grep -v 'running with root privileges' "$work/lintian" || true

# Unpacked into a scratch root, the desktop entry's command is found on a Debian user's search
# path, which holds /usr/games.
scratch=$work/scratch
dpkg-deb -x "$deb" "$scratch"
exec_line=$(grep -m1 '^Exec=' "$scratch/usr/share/applications/$app.desktop")
command=${exec_line#Exec=}
command=${command%% *}
found=
for dir in /usr/local/bin /usr/bin /bin /usr/local/games /usr/games; do
    if [ -f "$scratch$dir/$command" ] && [ -x "$scratch$dir/$command" ]; then
        found=$dir/$command
        break
    fi
done
[ "$found" = /usr/games/DevarariDuri ] ||
    fail "the desktop entry's $command is found ${found:-nowhere}, not in /usr/games"
echo "installed tree, desktop entry, metainfo, manual page and Debian package check out"
