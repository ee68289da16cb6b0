#!/usr/bin/env bash
# The set-up where packages are missing and neither root nor sudo is available: it names the
# packages and the command to install them, and stops with 1 before trying anything.
# Usage: test_install_deps.sh SCRIPT
set -uo pipefail
script=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# A user who is not root, on a system where nothing is installed yet and sudo is not either.
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get must not run" >&2\nexit 3\n' >"$bin/apt-get"
ln -s "$(command -v grep)" "$bin/grep"
chmod +x "$bin"/*
status=0
for mode in play test; do
    said=$(PATH=$bin "$BASH" "$script" "$mode" 2>&1)
    code=$?
    echo "$said"
    [ $code -eq 1 ] || { echo "FAIL: $mode: exit code $code, not 1" >&2; status=1; }
    grep -q 'Neither root nor sudo' <<<"$said" || { echo "FAIL: $mode: no reason" >&2; status=1; }
    grep -q "apt-get install --no-install-recommends .*qt6-base-dev" <<<"$said" ||
        { echo "FAIL: $mode: no command naming the packages" >&2; status=1; }
    ! grep -q 'must not run' <<<"$said" || { echo "FAIL: $mode: it ran apt-get" >&2; status=1; }
done
exit $status
