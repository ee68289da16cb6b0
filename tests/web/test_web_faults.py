#!/usr/bin/python3
"""The game always starts, or says why: loading under the faults a player meets, each made as it
happens. In Chromium, through the DevTools protocol: on a first visit, files that do not arrive
(the program, its loader, the page's script and style, everything after the page) end in the
message with a retry that then plays; a stored file spoilt in a returning player's store is
fetched again and plays, online and then offline; a store with no room plays online and says
once that the game is not kept for offline play. In Chromium and in Firefox, where only the
server makes the fault: a program that will not compile ends in the message, and its retry
plays once the file is whole; a returning player of one build meets a second build deployed
without its program, keeps playing the build they had, online, offline and from a server that
has stalled, and gets the second once it is whole, within a few loads. The message is in the
player's language where the page's words for it came (one language beside the described texts:
the program that will not compile, and in Chromium the program blocked, and a returning
player's program spoilt in the store while offline). Every browser runs under a TMPDIR of 80
characters with a space, longer than a browser's sockets fit in.

Usage: test_web_faults.py [--engine chromium|firefox] STAGE_DIR PUBLISH_ARGS
  STAGE_DIR     the page as the build puts it together, before it is published (build-web/stage)
  PUBLISH_ARGS  how the build publishes it (build-web/web/publish.args)
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described as facts  # noqa: E402

from web_session import ENGINES, Game, Tally, eventually, free_port, serve  # noqa: E402
from checks import remove_tree  # noqa: E402  (web_session puts it on the path)

arguments = sys.argv[1:]
ENGINE = "chromium"
if arguments[:1] == ["--engine"]:
    ENGINE, arguments = arguments[1], arguments[2:]
CHROMIUM = ENGINE == "chromium"
STAGE, PUBLISH_ARGS = arguments
PUBLISH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                       "publish_site.py")
# The page's own words for a game that could not be loaded or kept, and what its status line
# says until the game has started.
NOT_LOADED = "Igra nije mogla da se ucita: proverite vezu."
RETRY = "Pokusaj ponovo"
NOT_KEPT = "Igra nije sacuvana za igranje bez mreze."
STARTING = "Igra se pokrece..."
# The language beside the described texts the message is checked in: its chooser's value, its
# tag, and its words from its catalogue as staged.
LANGUAGE = "en"
TAG = "en"
TR = facts.Translated(os.path.join(STAGE, "languages", LANGUAGE, "catalogue.mo"))
# The second build differs in the footer, as the player sees it.
FOOTER = facts.control("FRM_Main", "Label1")["captionStart"]
LOADS_TO_NEW_BUILD = 3  # loads within which a returning player gets a build made whole

# A TMPDIR of 80 characters with a space, too long for a browser's sockets: every folder, server
# and browser of the test is made under it.
work = tempfile.mkdtemp(prefix="devarari-faults-")
pad = 80 - len(work) - 1
long_tmp = os.path.join(work, ("vrlo duga fascikla " * 8)[:pad]) if pad > 2 else work + "/ x"
os.makedirs(long_tmp)
os.environ["TMPDIR"] = long_tmp
tempfile.tempdir = None

tally = Tally()
check = tally.check
games = []
server = None


def publish(stage, site):
    subprocess.run(["/usr/bin/python3", PUBLISH, stage, site, "@" + PUBLISH_ARGS], check=True)


def builds():
    """The stage published as it is, and as a second build with its footer in capitals, served
    later, as a new build is (the server's ETag is a file's time and size)."""
    old, new = os.path.join(work, "old"), os.path.join(work, "new")
    publish(STAGE, old)
    stage = os.path.join(work, "stage-new")
    shutil.copytree(STAGE, stage)
    for folder, _, names in os.walk(stage):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            with open(path, "wb") as f:
                f.write(data.replace(FOOTER.strip().encode(), FOOTER.strip().upper().encode()))
    publish(stage, new)
    later = time.time() + 60
    for folder, _, names in os.walk(new):
        for name in names:
            os.utime(os.path.join(folder, name), (later, later))
    return old, new


def variant(site, name, change):
    """A copy of site, as a deployment gone wrong: change(path) is called for its program's
    files, as served and in their compressed copies."""
    copy = os.path.join(work, name)
    shutil.copytree(site, copy)
    for file in os.listdir(copy):
        if ".wasm" in file:
            change(os.path.join(copy, file))
    return copy


def spoil(path):
    """The program's bytes, but not a program; its compressed copies go."""
    if path.endswith(".wasm"):
        with open(path, "wb") as f:
            f.write(b"not a program")
    else:
        os.remove(path)


class Stalled:
    """A server that takes every connection and never answers, as a stalled one does."""

    def __init__(self, port):
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", port))
        self.listener.listen(64)
        self.held = []
        threading.Thread(target=self.take, daemon=True).start()

    def take(self):
        try:
            while True:
                self.held.append(self.listener.accept()[0])
        except OSError:
            pass  # stopped

    def stop(self):
        self.listener.close()
        for connection in self.held:
            connection.close()


def at(folder, port):
    """The server serving folder at port (or stalled there, or none), in place of the one
    before."""
    global server
    if server:
        server.stop()
    server = Stalled(port) if folder == "stalled" else serve(folder, port) if folder else None


def browser():
    """A browser of its own; in Chromium, a load returns at once, and what it comes to is waited
    for here (a load that never ends fails its check, rather than the driver's command)."""
    profile = tempfile.mkdtemp(prefix=f"devarari-{ENGINE}-")
    driver = ENGINES[ENGINE](profile, load_strategy="none") if CHROMIUM else ENGINES[ENGINE](profile)
    game = Game(driver, url)
    games.append(game)
    return game


def ready(game):
    return bool(eventually(lambda: game.js("return document.body?.dataset.ready === 'true'")))


# What the player sees: the message (its words, its button) in place of the window, the language
# it is said in and what the status line says; or the game.
SEEN = ("const shown = e => Boolean(e && e.getClientRects().length) &&"
        " getComputedStyle(e).visibility === 'visible';"
        "const box = document.getElementById('not-loaded'), game = document.getElementById('game');"
        "const words = box && box.querySelector('p');"
        "return shown(box) ? ['message', words.innerText,"
        " box.querySelector('button').innerText, shown(game), words.closest('[lang]').lang,"
        " document.getElementById('status').textContent]"
        " : document.body?.dataset.ready === 'true' && shown(game) ? ['game'] : null")


def seen(game):
    return eventually(lambda: game.js(SEEN))


def said_not_loaded(game, translated=False):
    """Whether the message shows in the window's place: in the described texts, or translated
    (in LANGUAGE), where the status line still says the game is starting too. The page's words
    in another language may come just after the message shows."""
    if translated:
        expected = ["message", TR(NOT_LOADED), TR(RETRY), False, TAG, TR(STARTING)]
        got = eventually(lambda: game.js(SEEN) == expected) and expected or game.js(SEEN)
    else:
        expected = ["message", NOT_LOADED, RETRY, False, "sr-Latn"]
        got = seen(game)
        got = got and got[:5]
    if got != expected:
        print(f"seen: {got!r}, expected {expected!r}", file=sys.stderr)
    return got == expected


def retried(game):
    """The player presses the message's button: true once the game plays."""
    if not game.js("return Boolean(document.getElementById('retry'))"):
        return False
    game.press(game.element("retry"))
    return eventually(lambda: game.js(SEEN) == ["game"])


def footer(game):
    return game.element("Label1").text[:len(FOOTER)] if ready(game) else None


def load(game):
    """The page loaded again: its footer once the game plays in the new page, else None."""
    game.js("window.loadedBefore = true")
    game.d.refresh()

    def arrived():
        try:
            return game.js("return !window.loadedBefore && document.readyState === 'complete'")
        except Exception:  # between the two pages
            return False
    if not eventually(arrived):
        print("the load never ended", file=sys.stderr)
        return None
    return footer(game)


def stores(game):
    """The browser's stores for the game, each {name: [urls]}."""
    return game.d.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "caches.keys().then(async names => { const all = {};"
        " for (const n of names) all[n] = (await (await caches.open(n)).keys()).map(r => r.url);"
        " done(all); });")


def kept(game):
    """True once a service worker keeps the game, in one store (filled before it took over)."""
    return bool(eventually(lambda: game.js("return Boolean(navigator.serviceWorker.controller)")
                           and len(stores(game)) == 1))


try:
    old_site, new_site = builds()
    port = free_port()
    url = f"http://127.0.0.1:{port}/"

    if CHROMIUM:
        # A first visit where a file does not arrive: the message, not a window that looks
        # ready; once the network is back, the retry plays.
        at(old_site, port)
        everything = ["*.js", "*.css", "*.wasm", "*.woff2", "*.png", "*.bmp", "*.webp",
                      "*.webmanifest"]
        for what, blocked in (("the program, in a language", ["*.wasm"]),
                              ("its loader", ["*/devarariduri.*.js"]),
                              ("the page's script", ["*/page.*.js"]),
                              ("the page's style", ["*/page.*.css"]),
                              ("every file after the page", everything)):
            game = browser()
            game.d.execute_cdp_cmd("Network.enable", {})
            game.d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": blocked})
            translated = what.endswith("in a language")
            game.d.get(url + (f"?lang={LANGUAGE}" if translated else ""))
            check(f"{what} blocked on a first visit: the message",
                  said_not_loaded(game, translated), True)
            game.d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
            check(f"{what} blocked on a first visit: the retry plays", retried(game), True)
            game.quit()

        # No room for the store: the game plays online, and says once it is not kept.
        game = browser()
        game.d.execute_cdp_cmd("Storage.overrideQuotaForOrigin",
                               {"origin": url.rstrip("/"), "quotaSize": 1024})
        game.d.get(url)
        check("with no room to store it, the game plays", ready(game), True)
        notice = lambda: game.js(  # noqa: E731
            "const n = document.getElementById('not-kept');"
            "return n && n.getClientRects().length ? [n.innerText] : []")
        check("and says it is not kept for offline play, once",
              eventually(lambda: notice() == [NOT_KEPT]), True)
        game.quit()

        # A returning player's stored file spoilt: fetched again, the game plays, and offline
        # after that.
        game = browser()
        game.d.get(url)
        check("a first visit plays", footer(game), FOOTER)
        tally.need("and the game is stored", kept(game), True)
        old_store = next(iter(stores(game)))
        for what, pattern in (("the program", ".wasm"), ("its loader", "devarariduri.")):
            stored = next(u for u in stores(game)[old_store] if pattern in u and
                          u.endswith((".wasm", ".js")) and "page." not in u)
            game.d.execute_async_script(
                "const [name, file, done] = arguments;"
                "caches.open(name).then(c => c.put(file, new Response('spoilt')))"
                ".then(() => done(true));", old_store, stored)
            check(f"{what} spoilt in the store: the next load plays", load(game), FOOTER)
            at(None, port)
            check(f"{what} spoilt in the store: then offline too", load(game), FOOTER)
            at(old_site, port)
        # The player plays in a language, which the worker keeps too; offline, with the program
        # spoilt in the store and gone from the browser's cache, the message is in that
        # language.
        game.d.get(url + f"?lang={LANGUAGE}")
        tally.need("a returning player's language is kept", bool(eventually(lambda: all(any(
            f"/{name}." in u for u in stores(game)[old_store])
            for name in ("languages", f"languages/{LANGUAGE}/catalogue")))), True)
        wasm = next(u for u in stores(game)[old_store] if u.endswith(".wasm"))
        game.d.execute_async_script(
            "const [name, file, done] = arguments;"
            "caches.open(name).then(c => c.put(file, new Response('spoilt')))"
            ".then(() => done(true));", old_store, wasm)
        game.d.execute_cdp_cmd("Network.clearBrowserCache", {})
        at(None, port)
        game.d.get(url + f"?lang={LANGUAGE}")
        check("offline, the program spoilt in the store: the message in the player's language",
              said_not_loaded(game, True), True)
        at(old_site, port)
        game.quit()

    # A program that will not compile, on a first visit: the message, in the player's language;
    # made whole, the retry plays.
    at(variant(old_site, "spoilt", spoil), port)
    game = browser()
    game.d.get(url + f"?lang={LANGUAGE}")
    check("a program that does not compile: the message, in the language",
          said_not_loaded(game, True), True)
    at(old_site, port)
    check("a program that does not compile: made whole, the retry plays", retried(game), True)
    game.quit()

    # A returning player of the first build, and a second deployed without its program: the
    # first plays on, online and offline; the second, made whole, comes within a few loads.
    game = browser()
    game.d.get(url)
    check("a returning player's build", footer(game), FOOTER)
    tally.need("is stored", kept(game), True)
    at(variant(new_site, "no program", os.remove), port)
    check("a new build without its program: the build they had plays", load(game), FOOTER)
    at(None, port)
    check("and offline", load(game), FOOTER)
    at("stalled", port)
    check("and from a server that has stalled", load(game), FOOTER)
    at(new_site, port)
    loads = [load(game) for _ in range(LOADS_TO_NEW_BUILD)]
    check("the new build made whole comes within a few loads", FOOTER.upper() in loads, True)
    at(None, port)
    check("and plays offline", load(game), FOOTER.upper())
finally:
    for game in games:
        game.quit()
    if server:
        server.stop()
    remove_tree(work)

tally.finish()
