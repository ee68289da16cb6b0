"""A screen reader listening to the session a test runs in: Debian's Orca, started by
orca_here.py with a home, preferences and log of its own, and what it has spoken since a
moment of the test's choosing, read from its log. Every check waits for the words it expects,
so a reader that speaks nothing fails them."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "checks"))
from checks import eventually, say  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# One spoken line: "12:00:00.000000 - SPEECH OUTPUT: 'words'", and where Orca adds them its
# voice and settings after the quote; the words may run over several lines of the log.
SPOKEN = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?[ \t]*(?:\{[^\n]*\})?$",
                    re.MULTILINE | re.DOTALL)


class Listener:
    def __init__(self, tally):
        self.tally = tally
        self.folder = tempfile.mkdtemp(prefix="orca-")
        self.log = os.path.join(self.folder, "orca.log")
        # In a locale of its own whatever the machine's: in a Turkish one, Orca speaks no
        # change of a page's status line.
        env = dict(os.environ, LC_ALL="C.UTF-8")
        for variable, name in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                               ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
            env[variable] = os.path.join(self.folder, name)
            os.makedirs(env[variable])
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "orca_here.py"), self.log,
             os.path.join(self.folder, "preferences")],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.folder, "orca.err"), "w"))
        self.since = 0
        tally.need("the screen reader starts",
                   bool(eventually(lambda: "Screen reader on." in self.spoken())), True)

    def text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        """Every line spoken so far, in order."""
        return [" ".join(words.split()) for words in SPOKEN.findall(self.text())]

    def mark(self):
        """From now on: what hear() looks at starts after what has been spoken so far."""
        self.since = len(self.spoken())

    def heard(self):
        return self.spoken()[self.since:]

    def hear(self, what, *words):
        """Checks that the lines spoken since the mark hold each of the words, in their order
        (across lines, as Orca may split one announcement); waits for them."""
        def found():
            said = " | ".join(self.heard())
            at = 0
            for word in words:
                at = said.find(word, at)
                if at < 0:
                    return False
                at += len(word)
            return True
        if not self.tally.check(what, bool(eventually(found)), True):
            say(f"  expected {words!r}; heard since the step began: {self.heard()!r}",
                error=True)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        if os.environ.get("DEVARARI_KEEP_ORCA_LOG"):
            say(f"Orca's log: {self.log}")
        else:
            shutil.rmtree(self.folder, ignore_errors=True)
