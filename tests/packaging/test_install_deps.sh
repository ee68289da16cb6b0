#!/usr/bin/env bash
# The set-up where packages are missing and the user is not root: with sudo that says yes it
# installs them through sudo; where there is no sudo, or sudo refuses (no terminal to ask the
# password on, or a user it does not allow), it names the packages and the command to install
# them as root, and stops with 1 before running apt-get.
# Usage: test_install_deps.sh SCRIPT
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"
# A user who is not root, on a system where nothing is installed yet. apt-get writes down how it
# was called; sudo, where a case has one, answers as the case says ($SUDO_SAYS: yes or no).
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "$0 $*" >>"$CALLS"\n' >"$bin/apt-get"
cat >"$work/sudo" <<'SUDO'
#!/bin/sh
case "$1" in
-n) [ "$SUDO_SAYS" = yes ] && exit 0; echo "sudo: a password is required" >&2; exit 1 ;;
-v) [ "$SUDO_SAYS" = yes ] && exit 0; echo "tester is not in the sudoers file." >&2; exit 1 ;;
esac
[ "$SUDO_SAYS" = yes ] || exit 1
echo "sudo" >>"$CALLS"
exec "$@"
SUDO
chmod +x "$bin"/* "$work/sudo"

status=0
fail() { echo "FAIL: $case: $*" >&2; status=1; }

# case  mode  sudo  terminal  what it must say, or "installs"
cases=(
    "no sudo|play|none|no|Neither root nor sudo"
    "no sudo|test|none|no|Neither root nor sudo"
    "sudo without a terminal|play|no|no|no terminal"
    "sudo without a terminal|test|no|no|no terminal"
    "sudo refusing the user|play|no|yes|did not let this user"
    "sudo saying yes|play|yes|no|installs"
)
for row in "${cases[@]}"; do
    IFS='|' read -r case mode sudo terminal expected <<<"$row"
    case="$case ($mode)"
    rm -f "$bin/sudo" "$work/calls"
    [ "$sudo" = none ] || ln -s "$work/sudo" "$bin/sudo"
    run=(env "PATH=$bin" "CALLS=$work/calls" "SUDO_SAYS=$sudo" "$BASH" "$script" "$mode")
    if [ "$terminal" = yes ]; then
        # On a terminal of its own, as where the user could type a password.
        said=$(script -qec "$(printf '%q ' "${run[@]}")" /dev/null </dev/null 2>&1)
    else
        said=$("${run[@]}" 2>&1 </dev/null)
    fi
    code=$?
    said=${said//$'\r'/}
    calls=$(cat "$work/calls" 2>/dev/null)
    echo "== $case"
    echo "$said"
    if [ "$expected" = installs ]; then
        [ $code -eq 0 ] || fail "exit code $code, not 0"
        grep -q "^sudo$" <<<"$calls" || fail "apt-get did not run through sudo"
        grep -q "apt-get install .*qt6-base-dev" <<<"$calls" || fail "apt-get did not install"
        continue
    fi
    [ $code -eq 1 ] || fail "exit code $code, not 1"
    grep -q -- "$expected" <<<"$said" || fail "no reason saying '$expected'"
    grep -q "apt-get install --no-install-recommends .*qt6-base-dev" <<<"$said" ||
        fail "no command naming the packages"
    [ -z "$calls" ] || fail "it ran $calls"
done
exit $status
