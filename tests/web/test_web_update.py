#!/usr/bin/python3
"""A returning player and a new build: two builds of the site that differ in visible texts (the
footer, and the message of a wrong check, which the program itself writes) are served in turn
at one address, by the project's own server, to one browser profile that is closed and opened
again between visits. The first build plays with the server stopped; the first load after the
second is served shows the new texts and stores them within seconds, with no second load; the
old store is gone once the new worker has taken over; and with the server stopped again, the
new build plays. A player who goes offline right after a build's first load plays that build. A
game left open while a new build is served stores it as the player plays, plays on as it was,
and starts as the new build next time, offline.

Usage: test_web_update.py STAGE_DIR PUBLISH_ARGS
  STAGE_DIR     the page as the build puts it together, before it is published (build-web/stage)
  PUBLISH_ARGS  how the build publishes it (build-web/web/publish.args)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described as facts  # noqa: E402

from selenium.webdriver.common.keys import Keys

from web_session import Game, Tally, build_of, chromium, eventually, free_port, serve, stop

STAGE, PUBLISH_ARGS = sys.argv[1:3]
PUBLISH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                       "publish_site.py")
# The second build's changes, each of the same length so that the program's data keeps its
# layout: in the page as written and in the program, wherever they occur.
FOOTER = facts.control("FRM_Main", "Label1")["captionStart"]
WRONG = facts.message("wrongAttemptsLeft", "\n")
TRY_AGAIN = WRONG.split("\n")[-1]  # the message's last line
CHANGES = [(text.encode(), text.upper().encode()) for text in (FOOTER.strip(), TRY_AGAIN)]
# Seconds from a build's first load to its being stored for offline play: a few, so that a
# player who goes offline soon after has it.
STORED_WITHIN = 10

tally = Tally()
check = tally.check
work = tempfile.mkdtemp(prefix="devarari-update-")
profile = os.path.join(work, "profile")


def publish(stage, site):
    subprocess.run(["/usr/bin/python3", PUBLISH, stage, site, "@" + PUBLISH_ARGS], check=True)


def second_build():
    """The stage with the texts changed, published as another build; how often each change
    was made."""
    stage = os.path.join(work, "stage-new")
    shutil.copytree(STAGE, stage)
    made = {old: 0 for old, _ in CHANGES}
    for folder, _, names in os.walk(stage):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            for old, new in CHANGES:
                made[old] += data.count(old)
                data = data.replace(old, new)
            with open(path, "wb") as f:
                f.write(data)
    site = os.path.join(work, "new")
    publish(stage, site)
    # Deployed later, as a new build is: the server's ETag is a file's time in whole seconds
    # and its size, so two builds published within one second whose workers compress to the
    # same size would look alike to the browser's revalidation.
    later = time.time() + 60
    for folder, _, names in os.walk(site):
        for name in names:
            os.utime(os.path.join(folder, name), (later, later))
    return made


def store_name(site):
    return build_of(site)["store"]


def visit(url):
    """A returning player: the same profile in a browser opened anew, the game loaded."""
    game = Game(chromium(profile), url)
    ready = game.open()
    return game, ready


def seen(game):
    """The footer, and the message a wrong check shows (closed again)."""
    footer = game.element("Label1").text[:len(FOOTER)]  # the maker's address follows
    shown = game.answer(lambda: game.element("CMD_Provera").click())
    return footer, [m[0][1] for m in shown]


def stored(game):
    return game.d.execute_async_script(
        "const done = arguments[arguments.length - 1]; caches.keys().then(done);")


def ready_again(game):
    """After the page was loaded anew by the page itself: true once the program has taken it
    over."""
    return eventually(lambda: game.js("return document.body?.dataset.ready === 'true'"))


def holds_only(game, name, timeout):
    """True once the browser's stores are name alone, within timeout seconds; says how long it
    took."""
    start = time.monotonic()
    held = eventually(lambda: stored(game) == [name], within=timeout)
    print(f"stored {name} alone after {time.monotonic() - start:.2f} s")
    return held


def plays_until_stored(game, name, timeout=30):
    """Plays on in the open game (the focused list's next entry, as a player picks) until the
    browser's stores are name alone; true if they were within timeout seconds."""
    def play_on():
        game.keys(Keys.DOWN)
        return stored(game) == [name]
    return eventually(play_on, within=timeout)


game = server = None
try:
    publish(STAGE, os.path.join(work, "old"))
    made = second_build()
    check("the second build differs where the player sees it",
          [made[old] > 0 for old, _ in CHANGES], [True] * len(CHANGES))
    old_site, new_site = os.path.join(work, "old"), os.path.join(work, "new")
    old_store, new_store = store_name(old_site), store_name(new_site)
    check("the builds' stores have their own names", old_store != new_store, True)
    old_seen = (FOOTER, [WRONG])
    new_seen = (FOOTER.upper(), [WRONG.replace(TRY_AGAIN, TRY_AGAIN.upper())])

    # The first build, and its worker in control: everything is stored.
    port = free_port()
    server = serve(old_site, port)
    url = f"http://127.0.0.1:{port}/"
    game, ready = visit(url)
    check("the first build loads", ready, True)
    check("a service worker keeps it", eventually(
        lambda: game.js("return Boolean(navigator.serviceWorker.controller)")), True)
    check("the first build's texts", seen(game), old_seen)
    check("its store", stored(game), [old_store])
    game.quit()

    # Offline, the first build still plays.
    stop(server)
    game, ready = visit(url)
    check("the first build loads with the server stopped", ready, True)
    check("and plays", seen(game), old_seen)
    game.quit()

    # The second build at the same address: the first load shows it, and stores it within a few
    # seconds, with no second load, so that a player who goes offline right after has it.
    server = serve(new_site, port)
    game, ready = visit(url)
    check("the first load after the new build is served", ready, True)
    check("stores the new build, and it alone, within a few seconds",
          holds_only(game, new_store, STORED_WITHIN), True)
    check("shows the new build's texts", seen(game), new_seen)
    game.quit()

    # Offline again, the build last seen plays.
    stop(server)
    game, ready = visit(url)
    check("the new build loads with the server stopped", ready, True)
    check("and plays", seen(game), new_seen)
    game.quit()

    # Another build (the first again) and the player offline right after its first load: the
    # build just loaded plays, though its worker may not have taken over yet.
    server = serve(old_site, port)
    game, ready = visit(url)
    check("the first load of another build", ready, True)
    stop(server)
    game.d.refresh()
    check("offline right after, it loads again", ready_again(game), True)
    check("as the build just loaded", seen(game), old_seen)

    # Online again, the open game stores that build as the player plays; then the second build
    # is served while it is still open. It learns of it the same way, stores it and plays on as
    # it was; its next start, offline, is the new build.
    server = serve(old_site, port)
    check("the open game stores its build as the player plays",
          plays_until_stored(game, old_store), True)
    stop(server)
    server = serve(new_site, port)
    check("the open game stores a newer build as the player plays",
          plays_until_stored(game, new_store), True)
    check("and plays on as it was", seen(game), old_seen)
    stop(server)
    game.alt("i")
    again = eventually(lambda: game.js(
        "const b = document.getElementById('again'); return b && !b.closest('[hidden]')"))
    check("the player ends it", again, True)
    game.element("again").click()
    check("its next start offline", ready_again(game), True)
    check("is the new build", seen(game), new_seen)
finally:
    if game:
        game.quit()
    if server:
        stop(server)
    shutil.rmtree(work, ignore_errors=True)

tally.finish()
