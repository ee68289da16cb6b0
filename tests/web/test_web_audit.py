#!/usr/bin/python3
"""The browser game as web developers audit it, in headless Chromium: axe-core on the start page,
with each kind of message box open (wrong with attempts left, wrong with all used, right, the
instructions) and with the About dialog open; what a screen reader gets of each message box and
of the page's heading; the house pictures fetched only once a house shows one; the house
captions shown in the page's colours and in a high-contrast theme's; the line the page shows
with scripts off. Then the Nu HTML checker on the page as built and on the page as the
browser holds it with About and with a message box open.

Usage: test_web_audit.py SITE_DIR TOOLS_DIR SCREENSHOT_DIR
TOOLS_DIR is the node_modules folder that scripts/install-deps.sh test fills from
tests/web/package-lock.json.
"""
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described as facts  # noqa: E402

from web_session import Game, Tally, chromium, eventually, serve, url_of

SITE, TOOLS, SHOTS = sys.argv[1:4]
AXE = os.path.join(TOOLS, "axe-core", "axe.min.js")
VNU = os.path.join(TOOLS, "vnu-jar", "build", "dist", "vnu.jar")
for tool in (AXE, VNU):
    if not os.path.isfile(tool):
        sys.exit(f"{tool} is missing: run scripts/install-deps.sh test")

TITLE = facts.message("title")
header = facts.control("FRM_Main", "Label6")["caption"]

tally = Tally()
check = tally.check
work = tempfile.mkdtemp(prefix="devarari-audit-")
server = serve(SITE)
g = Game(chromium(os.path.join(work, "profile")), url_of(server))
captured = {}  # file name: the page's HTML as the browser held it


def axe_violations():
    """axe-core's violations on the page as it stands: rule and the elements it found."""
    if not g.js("return typeof axe !== 'undefined'"):
        with open(AXE) as source:
            g.js(source.read())
    found = g.d.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']}).then("
        "  r => done(r.violations.map(v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))),"
        "  e => done(['axe failed: ' + e]));")
    for violation in found:
        print(f"  axe: {violation}", file=sys.stderr)
    return found


def ax_node(selector):
    """The accessibility tree's node of the element, as Chromium gives it to a screen reader:
    (role, name, description), or None where no element matches."""
    root = g.d.execute_cdp_cmd("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
    node = g.d.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
    if not node:
        return None
    ax = g.d.execute_cdp_cmd("Accessibility.getPartialAXTree",
                             {"nodeId": node, "fetchRelatives": False})["nodes"][0]
    return tuple(ax.get(key, {}).get("value", "") for key in ("role", "name", "description"))


# Each light caption's text (the house captions): its label's name, its box in device pixels,
# and the colours of its letters and of its label's ground as the engine resolves them.
LIGHT_CAPTIONS = """
return [...document.querySelectorAll('.label > .light')].map(e => {
    const r = e.getBoundingClientRect(), s = devicePixelRatio;
    const colour = c => c.match(/[0-9.]+/g).slice(0, 3).map(Number);
    return [e.parentElement.dataset.name, [r.left * s, r.top * s, r.right * s, r.bottom * s],
            colour(getComputedStyle(e).color),
            colour(getComputedStyle(e.parentElement).backgroundColor)];
});
"""


def captions_shown():
    """How many light captions there are, and those whose letters do not show on their ground:
    in the box of the text, pixels nearer the letters' colour than the ground's (a letter's
    stems, at least) and pixels of the ground between them, the two colours apart."""
    captions = g.js(LIGHT_CAPTIONS)
    page = Image.open(io.BytesIO(g.d.get_screenshot_as_png())).convert("RGB")
    distance = lambda a, b: sum(abs(x - y) for x, y in zip(a, b))  # noqa: E731
    hidden = []
    for name, box, ink, ground in captions:
        pixels = list(page.crop(tuple(round(v) for v in box)).getdata())
        inked = sum(distance(p, ink) < distance(p, ground) for p in pixels)
        if distance(ink, ground) < 192 or inked < 10 or \
                not any(distance(p, ground) <= 24 for p in pixels):
            hidden.append(name)
    return len(captions), hidden


def capture(name):
    with open(os.path.join(work, name), "w") as out:
        out.write("<!DOCTYPE html>\n" + g.js("return document.documentElement.outerHTML"))
    captured[name] = os.path.join(work, name)


def fetched_pictures():
    """The house pictures the page fetched, by their own file names: the site serves each with
    a hash of its content in its name."""
    return sorted(re.sub(r"\.[0-9a-f]{10}(?=\.)", "", e.split("/")[-1]) for e in g.js(
        "return performance.getEntriesByType('resource').map(e => e.name)") if "/pictures/kuca_" in e)


def message_state(what, action, text):
    """Runs action, which opens one message box, and audits the page while it is open."""
    before = g.handled()
    action()
    opened = eventually(g.message)
    check(f"{what}: the message opens", opened and opened[1], text)
    if not opened:
        return
    check(f"{what}: no axe violation", axe_violations(), [])
    role, name, description = ax_node("dialog.message")
    check(f"{what}: a screen reader gets the title as the box's name and its text as the description",
          (role, name, " ".join(description.split())), ("dialog", TITLE, " ".join(text.split())))
    if what == "instructions":
        capture("message.html")
    g.keys(Keys.ENTER)
    check(f"{what}: the game has finished with it", eventually(lambda: g.handled() > before), True)


try:
    check("the page loads and the game is ready", g.open(), True)

    # The start page.
    check("start page: no axe violation", axe_violations(), [])
    check("one heading of the first level, the header caption",
          g.js("return [...document.querySelectorAll('h1')].map(h => h.textContent)"), [header])
    check("a screen reader gets the header caption as the heading", (ax_node("h1") or ())[:2],
          ("heading", header))
    check("no house picture fetched at start", fetched_pictures(), [])

    # The house captions, light letters on a dark ground, show in the page's colours and in a
    # high-contrast theme's (forced colours), which takes over the colours of text and grounds.
    for forced in ("none", "active"):
        g.d.execute_cdp_cmd("Emulation.setEmulatedMedia",
                            {"features": [{"name": "forced-colors", "value": forced}]})
        check(f"forced colours {forced}: the media query says so",
              g.js("return matchMedia('(forced-colors: active)').matches"), forced == "active")
        check(f"forced colours {forced}: every house caption shows", captions_shown(), (5, []))
    g.d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    # The house pictures come when a house first shows one.
    g.pick("CMB_1_Boja", "Crvena")
    check("a house's picture fetched once it shows", eventually(lambda: fetched_pictures()),
          ["kuca_crvena.bmp"])
    g.answer(lambda: g.keys(Keys.ESCAPE))  # a fresh board

    message_state("wrong, attempts left", lambda: g.element("CMD_Provera").click(),
                  facts.message("wrongAttemptsLeft", "\n"))
    g.answer(lambda: g.element("CMD_Provera").click())
    message_state("wrong, all used", lambda: g.element("CMD_Provera").click(),
                  facts.message("wrongAllUsed", "\n"))
    for name in facts.cells:
        g.pick(name, facts.solution(name))
    message_state("right", lambda: g.element("CMD_Provera").click(),
                  facts.message("right", "\n"))
    message_state("instructions", lambda: g.alt("u"), facts.message("instructions", "\n"))

    # The About dialog.
    g.element("CMD_O").click()
    opened = eventually(lambda: g.js(
        "const b = document.querySelector('dialog.form-dialog'); return Boolean(b && b.open)"))
    check("About opens", opened, True)
    if opened:
        check("About: no axe violation", axe_violations(), [])
        capture("about.html")
        g.keys(Keys.ENTER)
        check("About closes", eventually(lambda: g.js("return !document.querySelector('dialog')")), True)

    # With scripts off the page says that the game needs them.
    g.d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    g.d.get(g.url)
    shown = eventually(lambda: g.d.find_element("id", "no-script").is_displayed())
    check("with scripts off the page says so, first in the described texts",
          shown and g.d.find_element("id", "no-script").text.split("\n")[0],
          "Za ovu igru je potreban JavaScript: ukljucite ga u pregledacu i ucitajte stranicu ponovo.")
    os.makedirs(SHOTS, exist_ok=True)
    g.d.save_screenshot(os.path.join(SHOTS, "web-no-script.png"))
    g.d.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
finally:
    g.quit()
    server.shutdown()

# The Nu HTML checker, once over every page: the built one and those the browser held.
pages = [os.path.join(SITE, "index.html")] + list(captured.values())
checker = subprocess.run(["java", "-jar", VNU, "--errors-only", "--format", "json", *pages],
                         capture_output=True, text=True)
try:
    messages = json.loads(checker.stderr or checker.stdout)["messages"]
except ValueError:
    messages = [{"type": "error", "url": "", "message": checker.stderr.strip() or "no report"}]
errors = []
for m in messages:
    if m.get("type") in ("error", "non-document-error"):
        where = os.path.basename(m.get("url", ""))
        errors.append(f"{where}:{m.get('lastLine', '?')}: {m.get('message')}")
        print(f"  vnu: {errors[-1]}", file=sys.stderr)
print(f"Nu HTML checker: {len(errors)} errors over {', '.join(os.path.basename(p) for p in pages)}")
check("the pages are valid HTML", errors, [])
check("the checker saw the About dialog and a message box", sorted(captured), ["about.html", "message.html"])

shutil.rmtree(work, ignore_errors=True)
tally.finish()
