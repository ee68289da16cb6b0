#!/usr/bin/env bash
# Installs the Debian packages that building, playing or testing the game needs, when missing;
# for the tests and the benchmarks, the npm tools their lock files pin too.
# Usage: scripts/install-deps.sh play|web|test|bench [--list]   (--list: print the packages, one a line)
set -euo pipefail

play_packages=(g++ cmake ninja-build qt6-base-dev qt6-wayland libgl-dev fonts-liberation)
web_packages=(cmake ninja-build emscripten fonts-liberation python3 python3-fonttools
    python3-brotli caddy)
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
    webkit2gtk-driver                                        # and in WebKit
    firefox-esr                                              # and in Firefox, by puppeteer-core
    default-jre-headless)                                    # the Nu HTML checker
# Node's own packages bring an npm of their own in place of Debian's.
[ -x /usr/bin/npm ] || test_packages+=(npm)
bench_packages=("${web_packages[@]}" chromium nodejs)       # Lighthouse in Debian's Chromium
[ -x /usr/bin/npm ] || bench_packages+=(npm)

case "${1:-}" in
play) wanted=("${play_packages[@]}") ;;
web) wanted=("${web_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
bench) wanted=("${bench_packages[@]}") ;;
*) echo "usage: $0 play|web|test|bench [--list]" >&2; exit 2 ;;
esac
if [ "${2:-}" = --list ]; then
    printf '%s\n' "${wanted[@]}"
    exit 0
fi

# npm tools as the lock file in FOLDER pins them, into FOLDER/node_modules; done again only when
# the lock file changes. Their install scripts are not run: the checker's would fetch a Java of
# its own, where Debian's serves, and puppeteer's a browser, where Debian's firefox-esr serves.
# The web test tools in tests/web (axe-core, the Nu HTML checker, puppeteer-core) for the tests,
# Lighthouse in bench/lighthouse for the benchmarks.
install_npm_tools() (
    folder=$1
    cd "$(dirname "$0")/.."
    if ! cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
        echo "Installing the npm tools into $folder/node_modules" >&2
        PUPPETEER_SKIP_DOWNLOAD=1 /usr/bin/node /usr/bin/npm ci --prefix "$folder" --ignore-scripts \
            --no-audit --no-fund >&2
        cp "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"
    fi
)
npm_tools() {
    case "$1" in
    test) install_npm_tools tests/web ;;
    bench) install_npm_tools bench/lighthouse ;;
    esac
}

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    npm_tools "$1"
    exit 0
fi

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
npm_tools "$1"
exit 0
