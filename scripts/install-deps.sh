#!/usr/bin/env bash
# Installs the Debian packages that building, playing or testing the game needs, when missing;
# for the tests and the benchmarks, the npm tools their lock files pin too.
# Usage: scripts/install-deps.sh play|web|test|bench [--list]   (--list: print the packages, one a line)
set -euo pipefail

play_packages=(g++ cmake ninja-build gettext qt6-base-dev qt6-wayland libgl-dev fonts-liberation)
web_packages=(cmake ninja-build gettext emscripten fonts-liberation python3 python3-fonttools
    python3-brotli python3-pil zopfli caddy)
test_packages=("${play_packages[@]}"
    libgif-dev libjpeg-dev                                   # the picture generator
    xvfb xdotool x11-utils imagemagick icoutils              # real windows, outside readers
    desktop-file-utils appstream dpkg-dev lintian man-db     # installed files and the package
    bsdextrautils                                            # col, to read the manual page
    g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 nsis      # the Windows build, installer
    wine wine64 fonts-wine                                   # played under Wine
    dbus at-spi2-core python3-pyatspi orca                   # what a screen reader receives, hears
    weston                                                   # played on Wayland
    strace devscripts                                        # files touched, hardening
    "${web_packages[@]}" chromium chromium-driver python3-selenium python3-pil # the game in a browser
    webkit2gtk-driver                                        # and in WebKit
    firefox-esr                                              # and in Firefox, by puppeteer-core
    default-jre-headless                                     # the Nu HTML checker
    locales)                                                 # the suite in a Turkish locale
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
# npm runs in FOLDER itself rather than with --prefix, which would also make it look for the
# global npmrc (a proxy, a mirror) under FOLDER. Its cache is the user's own where HOME can be
# written, and else (HOME unset, or / as under docker run --user) in the checkout's build/,
# which git ignores.
install_npm_tools() (
    folder=$1
    cd "$(dirname "$0")/.."
    if ! cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
        echo "Installing the npm tools into $folder/node_modules" >&2
        if [ -z "${HOME:-}" ] || ! [ -w "$HOME" ]; then
            export npm_config_cache="$PWD/build/npm-cache"
        fi
        (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 /usr/bin/node /usr/bin/npm ci --ignore-scripts \
            --no-audit --no-fund --no-update-notifier >&2)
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
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) || true
    if [[ $status != *"ok installed"* ]]; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    npm_tools "$1"
    exit 0
fi

# cannot_install REASON: names the packages and the command that installs them, and stops.
cannot_install() {
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "$1 Install them as root, for example with" >&2
    echo "    su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'" >&2
    echo "and run this command again." >&2
    exit 1
}

# sudo is used only once it has said yes: at once where no password is asked, or else once the
# user has given it on a terminal. Without a terminal, or where sudo refuses this user, the
# packages are named as where there is no sudo at all.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        cannot_install "Neither root nor sudo is available here."
    fi
    if ! sudo -n true 2>/dev/null; then
        if ! [ -t 0 ]; then
            cannot_install "sudo asks for a password, and there is no terminal to give it on."
        fi
        echo "Installing ${missing[*]} needs root: sudo asks for your password." >&2
        sudo -v || cannot_install "sudo did not let this user install them."
    fi
    sudo=(sudo)
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
npm_tools "$1"
exit 0
