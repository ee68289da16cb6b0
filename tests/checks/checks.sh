# The checks of every shell test, one tally and one wait limit for them all; sourced, not run.
# A test makes its checks with check and expect, and ends with checks_passed. A check that the
# rest of the test depends on (the game's window is there, the keyboard is on it) is made with
# need or await instead: where it fails, the test ends at once with what it saw, rather than
# letting every later check wait out its limit. A test whose every step builds on the ones
# before it (a game played through) sets checks_stop_at_first_failure=yes before its checks: then
# any failed check ends it so. Nothing here waits a fixed time: each wait is for a condition, for
# at most check_wait seconds (tests/checks/checks.py has the same limit).

check_wait=30
checks=0
failures=0
# The test's own shell. A precondition that fails in a subshell of it (a command substitution)
# writes a word into the file open as checks_stopped, and the test ends at its next check or
# wait. A signal would end it sooner, but bash 5.2 runs a trap in the midst of a command's
# substitutions and then loses the ones after it, so that the command goes on with a wrong
# value. The file has no name once it is open: nothing is left behind, however the test ends.
checks_shell=$$
checks_file=$(mktemp)
exec {checks_stopped}>"$checks_file"
rm -f "$checks_file"

# checks_heed: where a precondition has failed in a subshell, ends the test, or that subshell.
checks_heed() {
    [ -s "/dev/fd/$checks_stopped" ] || return 0
    [ "$BASHPID" = "$checks_shell" ] || exit 1
    checks=$((checks + 1))
    failures=$((failures + 1))
    checks_stop
}

# eventually COMMAND...: runs COMMAND until it succeeds, for check_wait seconds at most.
eventually() {
    local deadline=$((SECONDS + check_wait))
    until "$@"; do
        checks_heed
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# check WHAT GOT EXPECTED: counted; a failure is printed at once and the test goes on (under
# set -e too), unless the test stops at its first failure. An empty value matches only an
# empty one, so a count that came back empty fails.
check() {
    checks_heed
    if [ "${checks_stop_at_first_failure:-}" = yes ]; then
        need "$@"
        return 0
    fi
    checks=$((checks + 1))
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: got '$2', expected '$3'" >&2
        failures=$((failures + 1))
    fi
    return 0
}

prints() { [ "$("${@:2}")" = "$1" ]; }

# expect WHAT EXPECTED COMMAND...: a check that passes once COMMAND prints EXPECTED; where it
# never does, what COMMAND prints last is what the failure shows.
expect() { checks_once check "$@"; }

# checks_once CHECK WHAT EXPECTED COMMAND...: expect, or await, made by CHECK.
checks_once() {
    local checker=$1 what=$2 expected=$3
    shift 3
    if eventually prints "$expected" "$@"; then
        "$checker" "$what" "$expected" "$expected"
    else
        "$checker" "$what" "$("$@")" "$expected"
    fi
}

# checks_stop: ends the test at a failed precondition, with the tally.
checks_stop() {
    echo "the test ends here: what follows depends on that check" >&2
    echo "$checks checks, $failures failed"
    exit 1
}

# need WHAT GOT EXPECTED: a check the rest of the test depends on: where it fails, the test ends.
need() {
    checks_heed
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: got '$2', expected '$3'" >&2
        if [ "$BASHPID" != "$checks_shell" ]; then
            echo stop >&"$checks_stopped"
            exit 1
        fi
        checks=$((checks + 1))
        failures=$((failures + 1))
        checks_stop
    fi
    checks=$((checks + 1))
}

# await WHAT EXPECTED COMMAND...: expect for a precondition: the test ends where it fails.
await() { checks_once need "$@"; }

# checks_passed: prints the tally; succeeds when no check failed.
checks_passed() {
    checks_heed
    echo "$checks checks, $failures failed"
    [ "$failures" -eq 0 ]
}
