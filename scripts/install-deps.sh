#!/usr/bin/env bash
# Installs the Debian packages that building, playing or testing the game needs, when missing.
# Usage: scripts/install-deps.sh play|web|test
set -euo pipefail

play_packages=(g++ cmake ninja-build qt6-base-dev qt6-wayland libgl-dev fonts-liberation)
web_packages=(cmake ninja-build emscripten fonts-liberation python3 python3-fonttools
    python3-brotli)
test_packages=("${play_packages[@]}"
    libgif-dev libjpeg-dev                                   # the picture generator
    xvfb xdotool x11-utils imagemagick icoutils              # real windows, outside readers
    desktop-file-utils appstream dpkg-dev lintian man-db     # installed files and the package
    bsdextrautils                                            # col, to read the manual page
    g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 nsis      # the Windows build, installer
    wine wine64 fonts-wine                                   # played under Wine
    dbus at-spi2-core python3-pyatspi                        # what a screen reader receives
    weston                                                   # played on Wayland
    strace devscripts                                        # files touched, hardening
    "${web_packages[@]}" chromium chromium-driver python3-selenium python3-pil # the game in a browser
    webkit2gtk-driver)                                       # and in WebKit

case "${1:-}" in
play) wanted=("${play_packages[@]}") ;;
web) wanted=("${web_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
*) echo "usage: $0 play|web|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Neither root nor sudo is available here. Install them as root, for example with" >&2
        echo "    su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'" >&2
        echo "and run this command again." >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
