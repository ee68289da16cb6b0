#!/usr/bin/python3
"""What a screen reader receives from the running game over AT-SPI: names, relations, entries,
descriptions, and how they follow a pick, a message and the About dialog."""
import os
import re
import subprocess
import sys

import pyatspi

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "..", "described"), os.path.join(here, "..", "checks")]
import described  # noqa: E402
from checks import Tally, eventually  # noqa: E402
from accessible_tree import application, walk  # noqa: E402

tally = Tally()
check = tally.check




def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          encoding="utf-8").stdout.strip()


def window(title):
    found = xdotool("search", "--onlyvisible", "--name", title)
    return found.split("\n")[-1] if found else None


def keys(title, *names):
    """Real key presses to the newest window of that title, once it is there (the test ends
    where it does not come); the caller waits for what they do."""
    target = eventually(lambda: window(title))
    tally.need(f"a window {title!r}", target is not None, True)
    xdotool("windowfocus", "--sync", target)
    xdotool("key", "--delay", "30", *names)


def access(name):
    """The key that presses a button of the main window: Alt and its caption's marked letter,
    lowered in ASCII's cases (str.lower knows no locale)."""
    caption = described.control("FRM_Main", name)["caption"]
    return "alt+" + caption[caption.index("&") + 1].lower()


def closed(title):
    check(f"the window {title!r} closes", eventually(lambda: window(title) is None), True)


def chosen(combo):
    """The entry a list has chosen: on this desktop a list's name is its chosen entry, and its
    labelled-by relation tells which list it is."""
    return combo.name


# The rows as the lists' names give them: the heading without its colon.
ROWS = [described.heading(suffix).rstrip(":") for suffix in described.suffixes]
ENTRIES = [described.entries(suffix) for suffix in described.suffixes]
MAIN = "FRM_Main"
BUTTONS = {described.without_access_mark(c["caption"]): c["toolTip"]
           for c in described.controls(MAIN) if c["kind"] == "button"}
CLUES = [c["caption"] for c in described.controls(MAIN) if c["name"].startswith("LBL_Pitanje_")]
TITLE = described.form(MAIN)["captionStart"]
MESSAGE_TITLE = described.message("title")
ABOUT = described.form("FRM_O")["caption"]

main_window = "^" + re.escape(TITLE)

app = eventually(application)
tally.need("the game shows up on the accessibility bus", app is not None, True)
nodes = list(walk(app))

# The main window is a frame named by its title, as an application's main window is.
frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
check("the main window is one frame, named by its title",
      [(f.getRoleName(), f.name.startswith(TITLE) and f.name.endswith(")")) for f in frames if f],
      [("frame", True)])

combos = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
check("the lists", len(combos), len(described.cells))
combo_of = {}
for combo in combos:
    labels = labelled_by(combo)
    check(f"the labels of the list {combo.name!r}", len(labels), 1)
    if labels:
        combo_of[labels[0]] = combo
for house in range(1, 6):
    for row, entries in zip(ROWS, ENTRIES):
        name = f"Kuca #{house}, {row}"
        combo = combo_of.get(name)
        if check(f"a list labelled {name!r}", combo is not None, True):
            check(f"the entries {name} lists",
                  [n.name for n in walk(combo) if n.getRole() == pyatspi.ROLE_LIST_ITEM], entries)

buttons = {n.name: n.description for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
for caption, tip in BUTTONS.items():
    check(f"the button {caption!r}'s description", buttons.get(caption), tip)

labels = {n.name for n in nodes if n.getRole() == pyatspi.ROLE_LABEL}
for clue in CLUES:
    check(f"the clue {clue!r} is read", clue in labels, True)

names = {n.name for n in nodes}
for house in range(1, 6):
    check(f"house box {house} says it shows no colour", f"Kuca #{house}: bez boje" in names, True)

# A colour pick: the list tells its chosen entry and the house box its colour.
keys(main_window, "Down", "Down")
combo = combo_of.get("Kuca #1, Boje kuca")
tally.need("house 1's colour list", combo is not None, True)
eventually(lambda: chosen(combo) == "Crvena")
check("house 1's colour list tells its pick", chosen(combo), "Crvena")
check("house box 1 tells its colour",
      eventually(lambda: any(n.name == "Kuca #1: Crvena" for n in walk(app))), True)

# A message box is readable.
keys(main_window, "Return")
check("the message text is read", bool(eventually(
    lambda: [n for n in walk(app) if described.message("wrongAttemptsLeft", "\n") in n.name])), True)
keys(f"^{re.escape(MESSAGE_TITLE)}$", "Return")
closed(f"^{re.escape(MESSAGE_TITLE)}$")

# The About dialog is readable.
keys(main_window, access("CMD_O"))
check("the About dialog's version is read", bool(eventually(
    lambda: [n for n in walk(app) if n.name == described.control("FRM_O", "Label1")["caption"]])),
      True)
keys(f"^{re.escape(ABOUT)}$", "Escape")
closed(f"^{re.escape(ABOUT)}$")

keys(main_window, access("CMD_Izlaz"))
print(f"{len(combos)} lists and {len(buttons)} buttons read")
tally.finish()
