#!/usr/bin/python3
"""Random play in the browser, in Chromium or in WebKit, against the reference model of
tests/model (the same rules the Qt window's random play is held to, run as model_play): picks
by mouse and by arrow keys, clicks, access keys, Enter, Esc and Space, Tab both ways, solving
and checking, reloads, history steps away and back, and resizes of the window, the narrow
layouts included. After every step what every list shows, what every house shows (the
screenshot's pixels; on a narrow page the strip of houses too), the check button's caption, the focus and the messages that came must be
what the model says. Chromium plays with its back/forward cache off, WebKit and Firefox with
theirs on: a history step loads a new game in one and finds the same game in the others.

With --language the browser asks for one of the languages the game ships (sr, sr@latin,
en): the model still speaks the described texts, and what it says is put into that language with
the site's own catalogue, read here with Python's reader of catalogues; the access keys are the
page's, the translation's letters (in WebKit, whose driver types only the X server's US layout,
the Latin letter of the key's place).

The seed comes from DEVARARI_SEED or is drawn, and is printed; DEVARARI_ACTIONS sets the
length (300 unless set).

Usage: test_web_random_play.py [--engine chromium|webkit|firefox] [--language sr|sr@latin|en]
                               SITE_DIR MODEL_PLAY
WebKit (WebKitGTK's MiniBrowser) draws on the X server in $DISPLAY, which the caller brings up.
"""
import glob
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described as facts  # noqa: E402  the described game, written from its description

from web_session import (ENGINES, WEBKIT_LOCALES, Game, Tally, engine_and_language,  # noqa: E402
                         eventually, serve, url_of)

ENGINE, LANGUAGE, arguments = engine_and_language(sys.argv[1:])
SITE, MODEL_PLAY = arguments
SEED = int(os.environ["DEVARARI_SEED"]) if os.environ.get("DEVARARI_SEED") else \
    random.SystemRandom().randrange(1 << 32)
ACTIONS = int(os.environ.get("DEVARARI_ACTIONS") or 300)
COLOURS = facts.facts["colours"]
TAB_STOPS = facts.tab_order("FRM_Main")
BUTTONS = {"U": "CMD_Uputstvo", "P": "CMD_Provera", "R": "CMD_Restart", "O": "CMD_O"}
# Sizes of the window to resize to: the described window's width and about it, a tablet's and
# phones' widths, where the window comes apart into its panels.
WIDTHS = (1280, 1000, 700, 657, 600, 480, 390, 360)
HEIGHTS = (1000, 800, 700, 640)
# Chromium plays with its back/forward cache off, so that every history step loads the page
# anew (and the browser may put the old picks back); WebKit and Firefox keep pages in theirs,
# so that a step back finds the same game.
# Space as puppeteer sends it to Firefox over WebDriver BiDi arrives as key events that do not
# press the focused button (a player's Space does): Firefox plays without it.
SPACE = ENGINE != "firefox"
BROWSER_OPTIONS = {"chromium": {"arguments": ["--disable-features=BackForwardCache"]},
                   "webkit": {}, "firefox": {}}[ENGINE]
# The browser's language that asks for each shipped language: WebKitGTK's is its locale.
if LANGUAGE:
    BROWSER_OPTIONS["language"] = WEBKIT_LOCALES[LANGUAGE] if ENGINE == "webkit" else \
        {"sr": "sr-RS,sr", "sr@latin": "sr-Latn-RS,sr-Latn", "en": "en-GB,en"}[LANGUAGE]
LATIN_OF = dict(zip("абвгдезијклмнопрстуфхц", "abvgdezijklmnoprstufhc"))


def untranslated(text):
    return text


# The described texts in the language played; set once the site is copied.
tr = untranslated


class Model:
    """model_play, one action a line; its answers are the model's state after each."""

    def __init__(self):
        self.process = subprocess.Popen([MODEL_PLAY], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, encoding="utf-8")
        self.state = self.do("state")

    def do(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise RuntimeError(f"the model ended at {line!r}")
        state = json.loads(answer)
        if "error" in state:
            raise RuntimeError(f"the model refused {line!r}: {state['error']}")
        self.state = state
        return state

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=20)


def cell(house, row):
    return f"CMB_{house}_{facts.suffixes[row]}"


def entries(row):
    return facts.entries(facts.suffixes[row])


class Play:
    """One browser and the model, stepped together."""

    def __init__(self, g, model, rng):
        self.g, self.model, self.rng = g, model, rng
        self.counts = {"exhausted": 0, "solved": 0, "belowZero": 0, "about": 0, "reloads": 0,
                       "kept": 0, "narrow": 0, "strip": 0}
        self.width = 1000
        self.doing = None  # the step being played, where its kind alone would not say

    def js(self, script, *args):
        return self.g.js(script, *args)

    # The game's answer to the events an action sends: each message box that opens is read and
    # closed a random way, and so is the About dialog, until the page says the game has
    # finished with them all. Returns the messages seen and whether About opened.
    def answer(self, events, before):
        seen, about = [], False
        while True:
            state = eventually(lambda: self.js(
                "const m = document.querySelector('dialog.message'),"
                " a = document.querySelector('dialog.form-dialog');"
                "if (m && m.open) return 'message'; if (a && a.open) return 'about';"
                "return Number(document.body?.dataset.handled) >= arguments[0] ? 'done' : null",
                before + events))
            if state == "done":
                return seen, about
            if state is None:
                raise RuntimeError(f"the game finished with {self.g.handled() - before} of "
                                   f"{events} events and shows no box")
            way = self.rng.choice(("Enter", "Esc", "OK", "close box"))
            if state == "message":
                seen.append({"title": self.g.message()[0], "text": self.g.message()[1]})
                box, ok = "dialog.message", "dialog.message .ok"
            else:
                about = True
                box, ok = "dialog.form-dialog", "#FRM_O-CMD_Ok"
            if way == "Enter":
                self.g.keys(Keys.ENTER)
            elif way == "Esc":
                self.g.keys(Keys.ESCAPE)
            elif way == "OK":
                self.g.css(ok).click()
            else:
                self.g.css(box + " .close-box").click()
            if not eventually(lambda: not self.js(
                    "const b = document.querySelector(arguments[0]); return Boolean(b && b.open)", box)):
                raise RuntimeError(f"the box did not close by {way}")

    def press(self, button):
        """What pressing a button does in the model; True if it opens About."""
        if button == "CMD_Uputstvo":
            return self.model.do("instructions")["messages"], False
        if button == "CMD_Provera":
            return self.model.do("check")["messages"], False
        if button == "CMD_Restart":
            self.model.do("restart")
        return [], button == "CMD_O"

    def click(self, name):
        """A click on a control of the window. It is brought into sight first as a page's own
        scrolling brings it: WebKitWebDriver, asked to click a button at the page's foot under
        the narrow page's strip and sheet kept in sight, did not scroll to it and gave up."""
        self.js("arguments[0].scrollIntoView({block: 'nearest'})", self.g.element(name))
        self.g.element(name).click()

    def pick_by_mouse(self, house, row, entry):
        name, word = cell(house, row), entries(row)[entry]
        changes = self.model.state["texts"][(house - 1) * 5 + row] != word
        word = tr(word)
        self.doing = f"mouse pick {word!r} in {name}"
        before = self.g.handled()
        # The player's click on the list focuses it and opens it; the driver then picks the
        # entry as a click on it in the open list does (WebKitGTK's without focusing the list).
        self.js("arguments[0].focus()", self.g.element(name))
        self.g.pick(name, word)
        self.model.do(f"pick {house} {row} {entry}")
        self.model.do(f"focus {name}")
        return self.answer(1 if changes else 0, before)

    def act(self, kind):
        """Plays one action of the kind drawn; returns its description, the messages the game
        showed, whether About opened, and the messages the model expects."""
        rng, model = self.rng, self.model
        focus = model.state["focus"]
        if kind == "key pick" and not focus.startswith("CMB_"):
            kind = "mouse pick"  # the arrow keys pick only in a focused list
        if kind == "mouse pick":
            house, row, entry = rng.randint(1, 5), rng.randrange(5), rng.randrange(6)
            seen, about = self.pick_by_mouse(house, row, entry)
            return f"mouse pick {entries(row)[entry]!r} in {cell(house, row)}", seen, about, [], False
        if kind == "key pick":
            house, row = int(focus.split("_")[1]), facts.suffixes.index(focus.split("_")[2])
            now = model.state["texts"][(house - 1) * 5 + row]
            at = entries(row).index(now) if now else -1
            entry = rng.randrange(6)
            steps = abs(entry - at)
            before = self.g.handled()
            self.g.keys(*([Keys.ARROW_DOWN if entry > at else Keys.ARROW_UP] * steps))
            model.do(f"keys {house} {row} {entry}")
            seen, about = self.answer(steps, before)
            return f"key pick {entries(row)[entry]!r} in {focus}", seen, about, [], False
        if kind == "click":
            button = rng.choice(list(BUTTONS.values()))
            before = self.g.handled()
            self.click(button)
            model.do(f"focus {button}")
            expected, opens = self.press(button)
            return (f"click {button}", *self.answer(1, before), expected, opens)
        if kind == "access key":
            letter = rng.choice(list(BUTTONS))
            key = self.js("return document.getElementById(arguments[0]).dataset.access"
                          ".toLowerCase()", BUTTONS[letter]) if LANGUAGE else letter.lower()
            if ENGINE == "webkit":
                key = LATIN_OF.get(key, key)
            before = self.g.handled()
            self.g.alt(key)
            model.do(f"focus {BUTTONS[letter]}")  # the page puts the focus on the button
            expected, opens = self.press(BUTTONS[letter])
            return (f"Alt+{key}", *self.answer(1, before), expected, opens)
        if kind == "key":
            # Space opens a list's drop-down; Enter or Space on Izlaz would end the game.
            keys = ["Escape"] if focus == "CMD_Izlaz" else \
                ["Escape", "Enter"] + ([] if focus.startswith("CMB_") or not SPACE else ["Space"])
            key = rng.choice(keys)
            self.doing = f"key {key} on {focus}"
            before = self.g.handled()
            self.g.keys({"Escape": Keys.ESCAPE, "Enter": Keys.ENTER, "Space": Keys.SPACE}[key])
            if key == "Escape":
                model.do("restart")
                expected, opens = [], False
            elif focus.startswith("CMD_"):
                expected, opens = self.press(focus)
            elif key == "Space":  # on a picture: nothing
                return f"key {key} on {focus}", [], False, [], False
            else:
                expected, opens = model.do("check")["messages"], False
            return (f"key {key} on {focus}", *self.answer(1, before), expected, opens)
        if kind in ("Tab", "Shift+Tab"):
            if kind == "Tab":
                self.g.keys(Keys.TAB)
            else:
                self.g.shift_tab()
            model.do("tab 1" if kind == "Tab" else "tab -1")
            return kind, [], False, [], False
        if kind == "solve":
            checks = rng.randint(1, 6)
            seen, expected = [], []
            for name in facts.cells:
                house, suffix = int(name.split("_")[1]), name.split("_")[2]
                row = facts.suffixes.index(suffix)
                more, _ = self.pick_by_mouse(house, row, entries(row).index(facts.solution(name)))
                seen += more
            for _ in range(checks):
                before = self.g.handled()
                self.click("CMD_Provera")
                model.do("focus CMD_Provera")
                expected += self.press("CMD_Provera")[0]
                seen += self.answer(1, before)[0]
            return f"solve, then check {checks} times", seen, False, expected, False
        if kind == "reload":
            self.g.d.refresh()
            if not eventually(lambda: self.js("return document.body?.dataset.ready === 'true'")):
                raise RuntimeError("the game did not load again")
            model.do("new")
            self.counts["reloads"] += 1
            return "reload", [], False, [], False
        if kind == "history":
            forward = rng.random() < 0.5
            self.js("window.keptByTheBrowser = true")
            self.g.d.get(self.g.url + "away.html")
            self.g.d.back()
            if forward:  # away again, and back
                self.g.d.forward()
                self.g.d.back()
            if not eventually(lambda: self.js("return document.body?.dataset.ready === 'true'")):
                raise RuntimeError("the game did not come back")
            # The browser either kept the page, game and all, in its back/forward cache, or
            # loaded it anew, which starts a new game.
            if self.js("return window.keptByTheBrowser === true"):
                self.counts["kept"] += 1
            else:
                model.do("new")
                self.counts["reloads"] += 1
            return f"away and back{', forward and back' if forward else ''}", [], False, [], False
        if kind == "resize":
            self.width, height = rng.choice(WIDTHS), rng.choice(HEIGHTS)
            self.g.d.set_window_size(self.width, height)
            eventually(lambda: self.js("return innerWidth") <= self.width)
            return f"resize to {self.width} x {height}", [], False, [], False
        raise ValueError(kind)

    def differences(self, seen, about, expected, opens):
        """What the page shows that the model does not say, after a step."""
        m = self.model.state
        diff = []
        expected = [{"title": tr(e["title"]),
                     "text": "\n".join(tr(line) for line in e["text"].split("\n"))}
                    for e in expected]
        if seen != expected:
            diff.append(f"messages {[s['text'] for s in seen]}, expected {[e['text'] for e in expected]}")
        if about != opens:
            diff.append("About opened" if about else "About did not open")
        board = self.g.board()
        for i, (shown, said) in enumerate(zip(board, m["texts"])):
            if shown != tr(said):
                diff.append(f"{facts.cells[i]} shows {shown!r}, expected {tr(said)!r}")
        houses = eventually(lambda: (lambda h: h if h == m["house"] else None)(
            self.g.houses(COLOURS))) or self.g.houses(COLOURS)
        for house, (shown, said) in enumerate(zip(houses, m["house"]), 1):
            if shown != said:
                diff.append(f"house {house} shows {shown or 'black'}, expected {said or 'black'}")
        # On a narrow page, the strip of houses is one more view of them.
        strip = self.g.strip(COLOURS)
        self.counts["strip"] += strip is not None
        if strip is not None and strip != m["house"]:
            strip = eventually(lambda: (lambda s: s if s == m["house"] else None)(
                self.g.strip(COLOURS))) or self.g.strip(COLOURS)
        for house, (shown, said) in enumerate(zip(strip or m["house"], m["house"]), 1):
            if shown != said:
                diff.append(f"the strip's house {house} shows {shown or 'black'}, expected"
                            f" {said or 'black'}")
        caption = facts.without_access_mark(tr(m["checkCaption"]))
        if self.g.caption() != caption:
            diff.append(f"the check button reads {self.g.caption()!r}, expected {caption!r}")
        if self.g.focused() != m["focus"]:
            diff.append(f"the focus is on {self.g.focused()}, expected {m['focus']}")
        return diff


def draw(rng):
    roll = rng.randrange(100)
    for kind, below in (("mouse pick", 22), ("key pick", 40), ("click", 52), ("access key", 56),
                        ("key", 70), ("Tab", 80), ("Shift+Tab", 85), ("solve", 87),
                        ("reload", 91), ("history", 95), ("resize", 100)):
        if roll < below:
            return kind


tally = Tally()
work = tempfile.mkdtemp(prefix=f"devarari-random-{ENGINE}-")
root = os.path.join(work, "site")
shutil.copytree(SITE, root)
if LANGUAGE:
    (mo,) = glob.glob(os.path.join(root, "languages", LANGUAGE, "catalogue.*.mo"))
    tr = facts.Translated(mo)
with open(os.path.join(root, "away.html"), "w") as page:
    page.write("<!doctype html><html lang=sr><meta charset=utf-8><title>Drugde</title><p>Drugde</p>")
print(f"seed {SEED}, {ACTIONS} actions, {ENGINE}, {LANGUAGE or 'described texts'} (replay with DEVARARI_SEED={SEED})", flush=True)
rng = random.Random(SEED)
server = serve(root)
g = model = None
try:
    g = Game(ENGINES[ENGINE](os.path.join(work, "profile"), **BROWSER_OPTIONS),
             url_of(server))
    model = Model()
    play = Play(g, model, rng)
    if not g.open():
        raise RuntimeError("the game did not load")
    done = []
    for step in range(1, ACTIONS + 1):
        kind = draw(rng)
        play.doing = None
        try:
            what, seen, about, expected, opens = play.act(kind)
        except RuntimeError as error:
            tally.check(f"seed {SEED}, step {step} ({play.doing or kind})", str(error), "")
            print("the steps before:\n  " + "\n  ".join(done[-40:]), file=sys.stderr)
            break
        done.append(what)
        if os.environ.get("DEVARARI_TRACE"):
            print(f"{step}: {what}", flush=True)
        m = model.state
        play.counts["exhausted"] += any(e["text"] == facts.message("wrongAllUsed", "\n") for e in expected)
        play.counts["solved"] += any(e["text"] == facts.message("right", "\n") for e in expected)
        play.counts["belowZero"] += m["attempts"] < 0
        play.counts["about"] += about
        play.counts["narrow"] += play.width < 657
        diff = play.differences(seen, about, expected, opens)
        if diff:
            tally.check(f"seed {SEED}, step {step} ({what}) differs from the model",
                        "; ".join(diff), "")
            print("the steps so far:\n  " + "\n  ".join(done[-40:]), file=sys.stderr)
            break
        tally.check(f"step {step} ({what}) as the model says", diff, [])
    print(", ".join(f"{n} {k}" for k, n in play.counts.items()))
finally:
    if model:
        model.stop()
    if g:
        g.quit()
    server.stop()
    shutil.rmtree(work, ignore_errors=True)

tally.finish()
