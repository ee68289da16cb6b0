#!/usr/bin/python3
"""What a blind player hears of the Qt game with Orca: a short game by keys, each step checked
against what Orca speaks, and a pick made through AT-SPI as voice control makes it.
Usage: check_heard_desktop.py GAME (in a private session: tests/desktop/with_session.sh)"""
import os
import re
import subprocess
import sys

import pyatspi

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, "..", "described"), os.path.join(here, "..", "checks")]
import described  # noqa: E402
from checks import Tally, eventually  # noqa: E402
from accessible_tree import application, walk  # noqa: E402
from listening import Listener  # noqa: E402

tally = Tally()
check = tally.check
MAIN = "FRM_Main"
TITLE = "^" + re.escape(described.form(MAIN)["captionStart"])
MESSAGE_TITLE = described.message("title")
ABOUT = described.form("FRM_O")
COLOURS = described.entries("Boja")


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          encoding="utf-8").stdout.strip()


def keys(title, *names):
    """Real key presses to the newest window of that title, once it is there; the window is
    given the focus first, as a window manager gives it to a window that opens or comes back."""
    target = eventually(lambda: xdotool("search", "--onlyvisible", "--name", title))
    tally.need(f"a window {title!r}", bool(target), True)
    xdotool("windowfocus", "--sync", target.split("\n")[-1])
    if names:
        xdotool("key", "--delay", "30", *names)




def access(name):
    caption = described.control(MAIN, name)["caption"]
    return "alt+" + caption[caption.index("&") + 1].lower()


def list_labelled(app, name):
    for node in walk(app):
        if node.getRole() != pyatspi.ROLE_COMBO_BOX:
            continue
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and any(
                    relation.getTarget(i).name == name for i in range(relation.getNTargets())):
                return node
    return None


def focused_name(app):
    """The role of the game's node that has the focus, and its label or else its name; None
    where none has it."""
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            labels = [relation.getTarget(i).name for relation in node.getRelationSet()
                      if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                      for i in range(relation.getNTargets())]
            return node.getRoleName(), labels or node.name
    return None


orca = Listener(tally)
game = subprocess.Popen([sys.argv[1]], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
try:
    app = eventually(application)
    tally.need("the game shows up on the accessibility bus", app is not None, True)

    # The first list has the focus as the game's window comes up: its name is spoken.
    keys(TITLE)
    orca.hear("the first list's name as the game starts", "Kuca #1, Boje kuca", "combo box")

    # Arrow-key picks in a closed list, the first in it included: each speaks its entry.
    for entry in COLOURS[:2]:
        orca.mark()
        keys(TITLE, "Down")
        orca.hear(f"Down speaks the pick {entry!r}", f"{entry}.")

    # A list taking the focus says its name and the entry it holds.
    keys(TITLE, "Tab")
    orca.hear("Tab speaks the next list", "Kuca #1, Poreklo vlasnika")
    orca.mark()
    keys(TITLE, "shift+Tab")
    orca.hear("a list taking the focus speaks its name and value",
              "Kuca #1, Boje kuca", "combo box", COLOURS[1])

    # The pictures on the way back round the tab order say what they show, as pictures.
    orca.mark()
    keys(TITLE, *["shift+Tab"] * 5)
    orca.hear("a house picture speaks its house and colour as an image",
              "Kuca #5: bez boje", "image")
    keys(TITLE, *["Tab"] * 5)

    # The check's message: its title and text, then the list the focus comes back to.
    orca.mark()
    keys(TITLE, "Return")
    lines = described.message("wrongAttemptsLeft", "\n").split("\n")
    orca.hear("the check's message speaks its title and text",
              MESSAGE_TITLE, *[line for line in lines if line.strip()][:2])
    orca.mark()
    keys(f"^{re.escape(MESSAGE_TITLE)}$", "Return")
    keys(TITLE)
    orca.hear("the list the box returns to is spoken", "Kuca #1, Boje kuca")

    # About: the dialog and its text.
    orca.mark()
    keys(TITLE, access("CMD_O"))
    orca.hear("About speaks its title and text", ABOUT["caption"], "dialog",
              described.control("FRM_O", "Label1")["caption"])
    keys(f"^{re.escape(ABOUT['caption'])}$", "Escape")

    # Esc starts the game again: the player hears that every pick is gone, and the focus stays
    # where it was. First the focus back on the list, heard, so that the restart's flood of
    # changes is all the screen reader has to take in.
    orca.mark()
    keys(TITLE)
    orca.hear("the list About returns to is spoken", "Kuca #1, Boje kuca")
    first = list_labelled(app, "Kuca #1, Boje kuca")
    focused = focused_name(app)
    orca.mark()
    keys(TITLE, "Escape")
    check("Esc's restart clears the lists", bool(eventually(lambda: first.name == " ")), True)
    orca.hear("Esc's restart is spoken", "Nova igra.")
    check("the focus stays where it was through the restart", focused_name(app), focused)

    # A pick through AT-SPI, as voice control makes it: the entry's own action. The list shows
    # it and the game paints the house.
    combo = list_labelled(app, "Kuca #2, Boje kuca")
    tally.need("house 2's colour list", combo is not None, True)
    entry = next(n for n in walk(combo) if n.getRole() == pyatspi.ROLE_LIST_ITEM
                 and n.name == COLOURS[3])
    action = entry.queryAction()
    action.doAction(0)
    check("the list shows the pick made through AT-SPI",
          eventually(lambda: combo.name == COLOURS[3]), True)
    check("the pick made through AT-SPI paints its house", bool(eventually(
        lambda: any(n.name == f"Kuca #2: {COLOURS[3]}" for n in walk(app)))), True)

finally:
    game.terminate()
    game.wait()
    orca.stop()
tally.finish()
