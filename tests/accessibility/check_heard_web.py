#!/usr/bin/python3
"""What a blind player hears of the browser game with Orca, in Chromium or Firefox shown on the
session's X server: the start, picks by keys, a list's value on focus, the check's message,
About, and the word Esc's restart says.
Usage: check_heard_web.py chromium|firefox SITE (in a private session:
tests/desktop/with_session.sh)"""
import os
import json
import re
import shutil
import subprocess
import sys
import tempfile

import pyatspi

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, "..", "web"), os.path.join(here, "..", "described"),
                os.path.join(here, "..", "checks")]
import described  # noqa: E402
import web_session  # noqa: E402
from web_session import WAIT_LIMIT, Tally, eventually  # noqa: E402
from checks import remove_tree  # noqa: E402
from listening import Listener  # noqa: E402
from accessible_tree import walk  # noqa: E402

engine, site = sys.argv[1:3]
tally = Tally()
check = tally.check
TITLE = "^" + re.escape(described.form("FRM_Main")["captionStart"])
COLOURS = described.entries("Boja")
ABOUT = described.form("FRM_O")


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          encoding="utf-8").stdout.strip()


def window():
    return xdotool("search", "--onlyvisible", "--name", TITLE)


def keys(*names):
    """Real key presses to the browser's window, given the focus first as a window manager
    gives it."""
    target = eventually(window)
    tally.need("the game's window in the browser", bool(target), True)
    xdotool("windowfocus", "--sync", target.split("\n")[-1])
    if names:
        xdotool("key", "--delay", "30", *names)



def page_node(role, name):
    """The browser's node of that role and name, once it is on the accessibility bus; a list's
    name in the page may go on with its caption in parentheses ("Kuca #1, Boje kuca (Boja)")."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name in ("Chromium", "Firefox"):
            for node in walk(app):
                if node.getRole() == role and (node.name == name or
                                               node.name.startswith(name + " (")):
                    return node
    return None


def browser(url, profile):
    """The browser on the session's X server, its accessibility on, the page its only tab, its
    language one the game has no catalogue for, so that the page shows the described texts
    whatever the machine's language is."""
    env = dict(web_session.home_in(profile), LC_ALL="C.UTF-8")  # as the screen reader's
    if engine == "chromium":
        command = [shutil.which("chromium") or "/usr/bin/chromium",
                   "--force-renderer-accessibility", "--no-first-run", "--disable-gpu",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", f"--user-data-dir={profile}/chromium",
                   "--window-size=1000,800", f"--lang={web_session.DESCRIBED_LANGUAGE}",
                   f"--accept-lang={web_session.DESCRIBED_LANGUAGE}", f"--app={url}"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")  # Chromium will not start as root without it
    else:
        env["GNOME_ACCESSIBILITY"] = "1"
        os.makedirs(f"{profile}/firefox")
        # No bar of the browser's own over the page (data reporting, default browser), which
        # Orca would read as an alert in the middle of a step.
        preferences = {"intl.accept_languages": web_session.DESCRIBED_LANGUAGE,
                       "datareporting.policy.dataSubmissionEnabled": False,
                       "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
                       "toolkit.telemetry.reportingpolicy.firstRun": False,
                       "browser.shell.checkDefaultBrowser": False,
                       "browser.startup.homepage_override.mstone": "ignore",
                       "app.update.disabledForTesting": True}
        with open(f"{profile}/firefox/user.js", "w", encoding="utf-8") as prefs:
            for name, value in preferences.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        command = [shutil.which("firefox-esr") or "/usr/bin/firefox-esr", "--no-remote",
                   "--profile", f"{profile}/firefox", "--kiosk", url]
    return subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


server = web_session.serve(site)
profile = tempfile.mkdtemp(prefix="devarari-heard-")
orca = Listener(tally)
shown = browser(web_session.url_of(server), profile)
try:
    # A browser started cold beside a busy suite, its accessibility on and a screen reader
    # reading all it exposes, may take longer to show its first window than any later step
    # takes: it is given the bound a driver's command has (web_session), as long as it runs.
    eventually(lambda: window() or shown.poll() is not None, within=4 * WAIT_LIMIT)
    tally.need("the browser runs", shown.poll(), None)
    # The start: once the game is ready, that is said; no key is pressed before.
    keys()
    orca.hear("the game's readiness is spoken", "Igra je spremna.")

    # A list taking the focus says its name (Tab leaves the reader's browse mode for the lists).
    orca.mark()
    keys("Tab")
    orca.hear("Tab speaks the next list", "Kuca #1, Poreklo vlasnika")
    orca.mark()
    keys("shift+Tab")
    orca.hear("shift+Tab speaks the first list", "Kuca #1, Boje kuca")

    # Arrow-key picks in the closed list, the first of them in a list that shows nothing yet.
    for entry in COLOURS[:2]:
        orca.mark()
        keys("Down")
        orca.hear(f"Down speaks the pick {entry!r}", f"{entry}.")

    # A list taking the focus says its name and value.
    keys("Tab")
    orca.mark()
    keys("shift+Tab")
    orca.hear("a list taking the focus speaks its name and value", "Kuca #1, Boje kuca",
              COLOURS[1])

    # About and the check's message, their titles and texts.
    orca.mark()
    keys("alt+o")
    orca.hear("About speaks its title and text", ABOUT["caption"], "dialog",
              described.control("FRM_O", "Label1")["caption"])
    orca.hear("About's button is spoken", "push button")
    # A box that closes gives the focus back to the button that opened it, which is heard.
    orca.mark()
    keys("Escape")
    orca.hear("About's closing speaks the button it returns to",
              described.without_access_mark(described.control("FRM_Main", "CMD_O")["caption"]),
              "push button")
    keys("shift+Tab", "shift+Tab")  # to the check's button

    orca.mark()
    keys("Return")
    lines = [line for line in described.message("wrongAttemptsLeft", "\n").split("\n")
             if line.strip()]
    orca.hear("the check's message speaks its title and text",
              described.message("title"), *lines[:2])
    orca.hear("the message box's button is spoken", "OK push button")
    orca.mark()
    keys("Return")
    # The button's count of attempts changes once the box has closed, before or after Orca
    # speaks the focus given back.
    orca.hear("the message box's closing speaks the button it returns to",
              described.without_access_mark(described.check_caption("%1")).split(" (%1")[0],
              "push button")

    # Esc restarts the game: every pick is gone, and the player hears it. Not checked in
    # Firefox: it passes on the 25 emptied lists' events (some 50) over as much as a second on
    # a busy machine, and Orca, which takes more than 50 waiting events for a flood, drops a
    # change of the status line that comes among them (on two busy cores, in 2 of 3 runs).
    orca.mark()
    keys("Escape")
    if engine == "chromium":
        orca.hear("Esc's restart is spoken", "Nova igra.")

    # The structure a reader walks by: the parts' headings under the title, the clues a list.
    clues = [c["caption"] for c in described.controls("FRM_Main")
             if c["name"].startswith("LBL_Pitanje_")]
    document = page_node(pyatspi.ROLE_COMBO_BOX, "Kuca #1, Boje kuca")
    tally.need("the page on the bus", document is not None, True)
    while document.getRole() != pyatspi.ROLE_DOCUMENT_WEB and document.parent is not None:
        document = document.parent
    nodes = list(walk(document))
    check("the parts' headings", [n.name for n in nodes if n.getRole() == pyatspi.ROLE_HEADING
                                  and n.name in ("Kuce...", "Podaci...")], ["Kuce...", "Podaci..."])
    # Spaces as a reader hears them: Firefox gives a run of spaces in a clue as one.
    check("the clues are a list", [[" ".join((item.name or item.queryText().getText(0, -1)).split())
                                    for item in walk(n) if item.getRole() == pyatspi.ROLE_LIST_ITEM]
                                   for n in nodes if n.getRole() == pyatspi.ROLE_LIST],
          [[" ".join(clue.split()) for clue in clues]])

    # A pick through AT-SPI, as voice control makes it: the game paints its house. Chromium
    # picks an entry by its action; Firefox's entry of a closed list does nothing for its action,
    # and is picked through the list's Selection instead, which changes the list and sends the
    # page no event.
    combo = page_node(pyatspi.ROLE_COMBO_BOX, "Kuca #2, Boje kuca")
    tally.need("house 2's colour list on the bus", combo is not None, True)
    entries = combo.getChildAtIndex(0)
    entry = next(e for e in walk(entries) if e.name == COLOURS[3])
    if engine == "chromium":
        entry.queryAction().doAction(0)
    else:
        entries.querySelection().selectChild(entry.getIndexInParent())
    check("the pick made through AT-SPI paints its house",
          eventually(lambda: page_node(pyatspi.ROLE_IMAGE, f"Kuca #2: {COLOURS[3]}") is not None),
          True)
finally:
    shown.terminate()
    shown.wait()
    orca.stop()
    web_session.stop(server)
    remove_tree(profile)
tally.finish()
