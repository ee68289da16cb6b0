#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the tree and validates the desktop files,
# then makes the Debian package and checks that it holds the same tree.
# Usage: test_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/root/usr" >/dev/null
(cd "$work/root" && find . -type f | sort) >"$work/installed"
cat >"$work/expected" <<LIST
./usr/bin/DevarariDuri
./usr/share/applications/$app.desktop
./usr/share/icons/hicolor/16x16/apps/$app.png
./usr/share/icons/hicolor/32x32/apps/$app.png
./usr/share/icons/hicolor/48x48/apps/$app.png
./usr/share/metainfo/$app.metainfo.xml
LIST
diff -u "$work/expected" "$work/installed" || fail "the installed tree differs"
[ -x "$work/root/usr/bin/DevarariDuri" ] || fail "the program is not executable"

desktop=$work/root/usr/share/applications/$app.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Name=Trobekov test inteligencije' "$desktop" || fail "desktop entry name"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "desktop entry categories"
grep -qx "Icon=$app" "$desktop" || fail "desktop entry icon"
grep -q '^Comment=.' "$desktop" || fail "desktop entry comment"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "appstreamcli validate"

for size in 16 32 48; do
    got=$(identify -format '%m %wx%h' "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
    [ "$got" = "PNG ${size}x${size}" ] || fail "the $size-pixel icon is $got"
done

mkdir "$work/package"
(cd "$work/package" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null) ||
    fail "cpack"
deb=$(ls "$work"/package/*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the package holds another tree"
[ "$(dpkg-deb -f "$deb" Package)" = devarariduri ] || fail "package name"
echo "installed tree, desktop entry, metainfo and Debian package check out"
