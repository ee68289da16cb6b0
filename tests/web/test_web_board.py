#!/usr/bin/python3
"""What the lists say, the houses show, in Chromium or in WebKit, in three ways a browser can
part them:

- a history step (Back, and Forward) with the browser's back/forward cache off, so that the page
  is loaded anew and the browser may put the old picks back into the lists: the game starts as
  every game does, nothing chosen and every house black;
- input before the program has loaded, its download held back by a server of the test's own in
  front of the project's: while it starts the game shows that it is starting (to the eye and to
  screen readers), no control takes a pick or a click, and nothing moves once it is ready;
- events that crowd in, sent as assistive technology and automation can send them: several in
  one task, a pick while a message box is open and while the About dialog is: each is handled
  in its turn and none is lost, on a narrow page, whose strip of houses shows what they show;
- a list that has the focus while the game sets it (Esc restarts): the next pick of the entry
  it showed before paints its house (WebKit compared a pick with the entry the list had shown
  when it took the focus, and sent no change event for it).

And nothing the test starts (browser, driver, server) writes into the home folder.

The houses are read from the screenshot's pixels, the lists from what they show.

Usage: test_web_board.py [--engine chromium|webkit|firefox] SITE_DIR
WebKit (WebKitGTK's MiniBrowser) draws on the X server in $DISPLAY, which the caller brings up.
"""
import http.client
import http.server
import os
import shutil
import sys
import tempfile
import threading

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described as facts  # noqa: E402  the described game, written from its description

from web_session import (ENGINES, BridgeError, Game, Tally, eventually, serve,  # noqa: E402
                         url_of)

arguments = sys.argv[1:]
ENGINE = "chromium"
if arguments[:1] == ["--engine"]:
    ENGINE, arguments = arguments[1], arguments[2:]
(SITE,) = arguments
# Each engine's own switch for its back/forward cache.
NO_PAGE_CACHE = {"chromium": {"arguments": ["--disable-features=BackForwardCache"]},
                 "webkit": {"arguments": ["--enable-page-cache=false"]},
                 "firefox": {"preferences": {"browser.sessionhistory.max_total_viewers": 0}}}[ENGINE]
COLOURS = facts.facts["colours"]
BLANK_BOARD = [""] * 25
TITLE = facts.message("title")

tally = Tally()
check = tally.check
work = tempfile.mkdtemp(prefix=f"devarari-board-{ENGINE}-")
# Nothing this test starts writes into the home folder: the browsers, their drivers and the server
# keep what they make in the test's own folders. They see an empty home of the test's, looked
# into at the end.
home = os.path.join(work, "home")
os.makedirs(home)
os.environ["HOME"] = home
for variable in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
    os.environ.pop(variable, None)  # under the home folder, as where they are not set
root = os.path.join(work, "site")
shutil.copytree(SITE, root)
# A page of the same site to step away to and back from.
with open(os.path.join(root, "away.html"), "w") as page:
    page.write("<!doctype html><html lang=sr><meta charset=utf-8><title>Drugde</title><p>Drugde</p>")
server = serve(root)
running = []  # every browser and server this test started, ended at the end


# A precondition: where it fails, the test ends at once, saying what it saw.
require = tally.need


def browser(profile_name, **options):
    game = Game(ENGINES[ENGINE](os.path.join(work, profile_name), **options), url_of(server))
    running.append(game)
    return game


def handled_after(g, before, count=1):
    """Whether the game has finished with count events since before, within the wait."""
    return eventually(lambda: g.handled() >= before + count)


def houses_become(g, expected):
    """The houses' colours once they show expected, and the strip of houses with them where the
    page shows one; or as they stand when the wait is over (with the strip's, where it shows
    other colours)."""
    def seen():
        return g.houses(COLOURS), g.strip(COLOURS)

    def agreed(houses, strip):
        return houses if houses == expected and strip in (None, expected) else None
    return eventually(lambda: agreed(*seen())) or \
        (lambda houses, strip: houses if strip in (None, houses) else [houses, strip])(*seen())


def colour_lists(g):
    return g.board()[::5]


def paint(g, colours):
    """Picks each colour in its house's list, as the player does, each pick handled."""
    for house, colour in enumerate(colours, 1):
        before = g.handled()
        g.pick(f"CMB_{house}_Boja", colour)
        require(f"the pick of {colour} in house {house} is handled", handled_after(g, before), True)


def fresh_start(g, what):
    """The checks of a game just started: nothing chosen, every house black, three attempts."""
    check(f"{what}: the lists", g.board(), BLANK_BOARD)
    check(f"{what}: the houses", houses_become(g, [""] * 5), [""] * 5)
    check(f"{what}: the check button", g.caption(),
          facts.without_access_mark(facts.check_caption(facts.facts["attempts"])))


# --- Back and Forward, with the back/forward cache off ------------------------------------------

def history():
    g = browser("history", **NO_PAGE_CACHE)
    picked = ["Crvena", "Plava", "Zuta"]
    away = g.url + "away.html"
    # Back: the game, then another page, then Back to the game. Forward: the other page first,
    # then the game, Back to the other page and Forward to the game.
    for step, before, after in (("Back", [], lambda: (g.d.get(away), g.d.back())),
                                ("Forward", [away], lambda: (g.d.back(), g.d.forward()))):
        for address in before:
            g.d.get(address)
        require(f"{step}: the game loads", g.open(), True)
        paint(g, picked)
        require(f"{step}: the houses painted before the step", houses_become(g, picked + ["", ""]),
                picked + ["", ""])
        g.js("window.keptByTheBrowser = true")
        after()
        require(f"{step}: the game is ready again",
                eventually(lambda: g.js("return document.body?.dataset.ready === 'true'")), True)
        require(f"{step}: the page was loaded anew, not kept in the back/forward cache",
                [g.js("return window.keptByTheBrowser === undefined"),
                 g.js("return performance.getEntriesByType('navigation')[0].type")],
                [True, "back_forward"])
        fresh_start(g, f"after {step}")
        # And it plays: a pick now paints its house.
        paint(g, ["Zelena"])
        check(f"after {step}: a pick paints its house", houses_become(g, ["Zelena", "", "", "", ""]),
              ["Zelena", "", "", "", ""])


# --- Input before the program has loaded ---------------------------------------------------------

class HeldProgram:
    """A server in front of the project's own that passes every request through to it, as it
    is, except that it holds back the answers for the program (devarariduri.*) until
    release(): a slow first visit, for as long as the test needs."""

    def __init__(self, upstream_port):
        self.released = threading.Event()
        self.held = set()  # the paths held so far
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                name = self.path.split("?")[0].rsplit("/", 1)[-1]
                if name.startswith("devarariduri."):
                    outer.held.add(name)
                    outer.released.wait()
                upstream = http.client.HTTPConnection("127.0.0.1", upstream_port, timeout=30)
                try:
                    upstream.request("GET", self.path, headers={
                        k: v for k, v in self.headers.items() if k.lower() != "connection"})
                    answer = upstream.getresponse()
                    body = answer.read()
                    self.send_response_only(answer.status, answer.reason)
                    for key, value in answer.getheaders():
                        if key.lower() not in ("connection", "transfer-encoding", "content-length",
                                               "keep-alive"):
                            self.send_header(key, value)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the browser has gone, or given up on this answer
                finally:
                    upstream.close()

            def log_message(self, *args):
                pass  # quiet

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def release(self):
        self.released.set()

    def stop(self):
        self.release()
        self.server.shutdown()
        self.server.server_close()


def early_input():
    held = HeldProgram(server.port)
    running.append(held)
    g = browser("early", load_strategy="none")
    g.url = f"http://127.0.0.1:{held.port}/"
    g.d.get(g.url)
    # The window read and its faces settled: none loading (Firefox says the set of them is
    # loading until the page has loaded, so each is asked).
    def starting_page():
        return g.js("return [document.readyState, Boolean(document.getElementById('CMD_Provera')),"
                    " [...document.fonts].map(f => f.status)]")

    def shown(state):
        return state[0] != "loading" and state[1] and "loading" not in state[2]
    state = eventually(lambda: (lambda s: s if shown(s) else None)(starting_page())) \
        or starting_page()
    require("the page shows the window while the program is held back (its state, its faces)",
            "shown" if shown(state) else state, "shown")
    require("the program is asked for and held", eventually(
        lambda: any(n.endswith(".wasm") for n in held.held)), True)
    require("the game is not ready while its program is held",
            g.js("return document.body?.dataset.ready || null"), None)
    check("starting: said to screen readers", g.js(
        "return document.getElementById('game').getAttribute('aria-busy')"), "true")
    controls = ("return [...document.querySelectorAll('#FRM_Main [id]')].map(e => {"
                " const r = e.getBoundingClientRect(); return [e.id, r.left, r.top, r.width, r.height]; })")
    places = g.js(controls)
    starting = g.shown_png(g.element("FRM_Main"))

    # A pick as the player makes it, by mouse and by keys, and a click on the check button.
    def attempt(what, act):
        try:
            act()
        except (WebDriverException, BridgeError) as refused:  # the driver found it unusable
            print(f"{what}: refused by the driver ({type(refused).__name__})")
    attempt("a mouse click on house 2's colour list", lambda: g.press(g.element("CMB_2_Boja")))
    attempt("keys", lambda: g.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ENTER))
    attempt("the keys' end", lambda: g.keys(Keys.ESCAPE))
    attempt("a click on the check button", lambda: g.press(g.element("CMD_Provera")))
    check("starting: no list takes a pick", g.board(), BLANK_BOARD)
    check("starting: no message box opens", g.message(), None)

    held.release()
    require("the game is ready once its program arrives",
            eventually(lambda: g.js("return document.body?.dataset.ready === 'true'")), True)
    check("ready: what was done while it started did not reach the game",
          [g.handled(), g.message()], [0, None])
    fresh_start(g, "ready")
    check("ready: no longer busy", g.js(
        "const game = document.getElementById('game');"
        "return [game.hasAttribute('aria-busy'), game.inert]"), [False, False])
    check("ready: every control where it was while starting", g.js(controls), places)
    check("the start was shown: the window looks otherwise while starting",
          g.shown_png(g.element("FRM_Main")) != starting, True)
    paint(g, ["Bela"])
    check("ready: a pick paints its house", houses_become(g, ["Bela", "", "", "", ""]),
          ["Bela", "", "", "", ""])


# --- Events that crowd in ------------------------------------------------------------------------

# Picks each (list, entry) and sends its change event, all in one task.
PICK_ALL = ("for (const [id, value] of arguments[0]) { const list = document.getElementById(id);"
            " list.value = value; list.dispatchEvent(new Event('change', {bubbles: true})); }")


def crowds():
    g = browser("crowds")
    require("the game loads", g.open(), True)
    # On a narrow page, where the strip of houses shows them too.
    g.set_viewport(480, 800)
    require("a narrow page shows the strip of houses, each black",
            eventually(lambda: (lambda s: s if s == [""] * 5 else None)(g.strip(COLOURS))) or
            g.strip(COLOURS), [""] * 5)
    wrong = facts.message("wrongAttemptsLeft", "\n")
    # (what, how the message box or About is opened first or None, the picks sent in one task,
    # the houses then, the messages the picks' turn brings)
    cases = [
        ("two lists in one task", None, [("CMB_1_Boja", "Crvena"), ("CMB_2_Boja", "Plava")],
         ["Crvena", "Plava", "", "", ""]),
        ("one list twice in one task", None, [("CMB_3_Boja", "Zelena"), ("CMB_3_Boja", "Bela")],
         ["Crvena", "Plava", "Bela", "", ""]),
        ("a pick while a message box is open", "CMD_Provera", [("CMB_4_Boja", "Zuta")],
         ["Crvena", "Plava", "Bela", "Zuta", ""]),
        ("a pick while About is open", "CMD_O", [("CMB_5_Boja", "Crvena"), ("CMB_5_Pice", "Caj")],
         ["Crvena", "Plava", "Bela", "Zuta", "Crvena"]),
    ]
    for what, opened_by, picks, houses in cases:
        before = g.handled()
        if opened_by == "CMD_Provera":
            g.element(opened_by).click()
            require(f"{what}: the message box opens", eventually(g.message),
                    [TITLE, wrong])
        elif opened_by == "CMD_O":
            g.element(opened_by).click()
            require(f"{what}: About opens", eventually(lambda: g.js(
                "const b = document.querySelector('dialog.form-dialog'); return Boolean(b && b.open)")), True)
        g.js(PICK_ALL, picks)
        if opened_by == "CMD_Provera":
            g.keys(Keys.ENTER)
        elif opened_by == "CMD_O":
            g.element("FRM_O-CMD_Ok").click()
        count = len(picks) + (1 if opened_by else 0)
        check(f"{what}: every event handled", handled_after(g, before, count), True)
        last = dict(picks)  # what each list was left showing
        check(f"{what}: the lists", [g.board()[facts.cells.index(name)] for name in last],
              list(last.values()))
        check(f"{what}: the houses", houses_become(g, houses), houses)
        check(f"{what}: no box left open", [g.message(), g.js(
            "return Boolean(document.querySelector('dialog.form-dialog'))")], [None, False])


# --- A list set by the game while it has the focus ----------------------------------------------

def restart_in_a_list():
    g = browser("restart")
    require("the game loads", g.open(), True)
    entries = facts.entries("Boja")
    require("the focus at start", g.focused(), "CMB_1_Boja")
    before = g.handled()
    chosen = len(entries) - 2  # the colour just above the blank entry: one key back to it
    # The arrow keys from nothing chosen to that colour, each step a pick.
    g.keys(*[Keys.ARROW_DOWN] * (chosen + 1))
    require("the arrow keys' picks are handled", handled_after(g, before, chosen + 1), True)
    require("house 1 painted by the keys", houses_become(g, [entries[chosen], "", "", "", ""]),
            [entries[chosen], "", "", "", ""])
    before = g.handled()
    g.keys(Keys.ESCAPE)
    require("Esc restarts", [handled_after(g, before), g.board()[0], g.focused()],
            [True, " ", "CMB_1_Boja"])
    before = g.handled()
    g.keys(*[Keys.ARROW_UP] * (len(entries) - 1 - chosen))  # from the blank entry, last
    check("after Esc: the pick of the colour shown before is handled", handled_after(g, before),
          True)
    check("after Esc: the list and its house", [g.board()[0], houses_become(
        g, [entries[chosen], "", "", "", ""])], [entries[chosen], [entries[chosen], "", "", "", ""]])


try:
    for part in (history, early_input, crowds, restart_in_a_list):
        part()
finally:
    for thing in reversed(running):
        try:
            (thing.quit if isinstance(thing, Game) else thing.stop)()
        except Exception as error:  # the rest is still ended
            print(f"ending {thing}: {error}", file=sys.stderr)
    server.stop()
    check("nothing written into the home folder", sorted(os.listdir(home)), [])
    shutil.rmtree(work, ignore_errors=True)

tally.finish()
