"""The checks of every Python test, one tally and one wait limit for them all.

A test makes its checks with Tally.check, waits with eventually, and ends with Tally.finish. A
check that the rest of the test depends on (the game is on the bus, its window is there) is made
with Tally.need: where it fails, the test ends at once with what it saw, rather than letting
every later check wait out its limit (SystemExit, so that a test's clean-up still runs). A test
whose every step builds on the ones before it (a game played through) makes its Tally with
stop_at_first_failure=True: then any failed check ends it so. Every
wait is for a condition, for at most WAIT_LIMIT seconds (tests/checks/checks.sh has the same).
And remove_tree, for a test's work folder that an overlay mount has left in.
"""
import os
import shutil
import sys
import time

WAIT_LIMIT = 30.0


def say(*text, error=False):
    """Prints at once, whether or not Python buffers its output, so that a failure stands among
    the lines that led to it."""
    print(*text, file=sys.stderr if error else sys.stdout, flush=True)


class Tally:
    """Every check's outcome; a failed one is printed at once and the run goes on, unless the
    test stops at its first failure."""

    def __init__(self, stop_at_first_failure=False):
        self.checks = 0
        self.failures = []
        self.stop_at_first_failure = stop_at_first_failure

    def check(self, what, got, expected):
        """Counts a check of got against expected; returns whether it passed."""
        self.checks += 1
        if got != expected:
            self.failures.append(what)
            say(f"FAIL: {what}: got {got!r}, expected {expected!r}", error=True)
            if self.stop_at_first_failure:
                self.stop()
            return False
        return True

    def need(self, what, got, expected):
        """A check the rest of the test depends on: where it fails, the test ends here."""
        if not self.check(what, got, expected):
            self.stop()

    def stop(self):
        """Ends the test at a failed check that the rest depends on."""
        say("the test ends here: what follows depends on that check", error=True)
        self.finish()

    def finish(self):
        """Prints the closing line and exits with the outcome."""
        say(f"{self.checks} checks, {len(self.failures)} failed")
        sys.exit(1 if self.failures else 0)


def eventually(condition, *, within=None):
    """Polls until condition() is true, for WAIT_LIMIT seconds at most, or for `within` seconds
    where how soon it comes true is itself what a check asks; returns its last value."""
    end = time.monotonic() + (WAIT_LIMIT if within is None else within)
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.02)


def remove_tree(folder):
    """Removes FOLDER whole. An overlay mount leaves its work folder's own work folder mode 000,
    which a user who is not root can neither list nor empty until it is given back its modes."""
    for at, folders, _ in os.walk(folder):
        for name in folders:
            if not os.path.islink(os.path.join(at, name)):
                os.chmod(os.path.join(at, name), 0o700)
    shutil.rmtree(folder, ignore_errors=True)
