#!/usr/bin/python3
"""What a screen reader receives from the running game over AT-SPI: names, relations, entries,
descriptions, and how they follow a pick, a message and the About dialog."""
import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def wait_for(find, what, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    check(False, what)
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "DevarariDuri":
            return app
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.strip()


def window(title):
    found = xdotool("search", "--onlyvisible", "--name", title)
    return found.split("\n")[-1] if found else None


def keys(title, *names):
    """Real key presses to the newest window of that title, once it is there; the caller waits
    for what they do."""
    target = wait_for(lambda: window(title), f"a window {title!r}")
    xdotool("windowfocus", "--sync", target)
    xdotool("key", "--delay", "30", *names)


def closed(title):
    wait_for(lambda: window(title) is None, f"the window {title!r} closes")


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

app = wait_for(application, "the game shows up on the accessibility bus", 20)
if app is None:
    sys.exit(1)
nodes = list(walk(app))

# The main window is a frame named by its title, as an application's main window is.
frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
check([(f.getRole(), f.name.startswith(TITLE) and f.name.endswith(")")) for f in frames if f is not None]
      == [(pyatspi.ROLE_FRAME, True)],
      f"the main window is one frame, got {[(f.getRoleName(), f.name) for f in frames if f]}")

combos = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
check(len(combos) == len(described.cells), f"{len(described.cells)} lists, not {len(combos)}")
combo_of = {}
for combo in combos:
    labels = labelled_by(combo)
    check(len(labels) == 1, f"a list labelled by {labels}")
    if labels:
        combo_of[labels[0]] = combo
for house in range(1, 6):
    for row, entries in zip(ROWS, ENTRIES):
        name = f"Kuca #{house}, {row}"
        combo = combo_of.get(name)
        check(combo is not None, f"a list labelled {name!r}")
        if combo is None:
            continue
        items = [n.name for n in walk(combo) if n.getRole() == pyatspi.ROLE_LIST_ITEM]
        check(items == entries, f"{name} lists {items}")

buttons = {n.name: n.description for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
for caption, tip in BUTTONS.items():
    check(buttons.get(caption) == tip, f"button {caption!r} with {tip!r}, got {buttons}")

labels = {n.name for n in nodes if n.getRole() == pyatspi.ROLE_LABEL}
for clue in CLUES:
    check(clue in labels, f"the clue {clue!r} is read")

names = {n.name for n in nodes}
for house in range(1, 6):
    check(f"Kuca #{house}: bez boje" in names, f"house box {house} says it shows no colour")

# A colour pick: the list tells its chosen entry and the house box its colour.
keys(main_window, "Down", "Down")
combo = combo_of.get("Kuca #1, Boje kuca")
check(combo is not None and wait_for(lambda: chosen(combo) == "Crvena", "pick read back"),
      f"house 1's colour list tells 'Crvena', got {chosen(combo) if combo else None}")
check(wait_for(lambda: any(n.name == "Kuca #1: Crvena" for n in walk(app)), "box name"),
      "house box 1 tells its colour")

# A message box is readable.
keys(main_window, "Return")
message = wait_for(lambda: [n for n in walk(app) if described.message("wrongAttemptsLeft", "\n") in n.name],
                   "the message text is read")
keys(f"^{re.escape(MESSAGE_TITLE)}$", "Return")
closed(f"^{re.escape(MESSAGE_TITLE)}$")

# The About dialog is readable.
keys(main_window, "alt+o")
about = wait_for(lambda: [n for n in walk(app) if n.name == described.control("FRM_O", "Label1")["caption"]],
                 "the About dialog's version is read")
keys(f"^{re.escape(ABOUT)}$", "Escape")
closed(f"^{re.escape(ABOUT)}$")

keys(main_window, "alt+i")
print(f"{len(combos)} lists and {len(buttons)} buttons read; {len(failures)} failures")
sys.exit(1 if failures else 0)
