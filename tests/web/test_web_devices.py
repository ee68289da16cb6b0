#!/usr/bin/python3
"""The browser game on the screens players bring, in Chromium's device emulation: phones upright
and on their side, a small tablet upright, a tablet on its side, and a desktop window at 200 %
and 400 % zoom. On each: where the page is at least as wide as the window, every control where it
stands on the desktop; where it is narrower, the window's panels one under another, the page's
width each. Everywhere: no horizontal scrolling, every control inside the page's width and
within reach, every text whole in its box, the described tab order, on a touch screen where the
window is taken apart lists and buttons at least 24 px high and every text at least 12 px, a tap
on house 1's colour list opens the list's own picker and its pick paints house 1, and "Uputstvo..." and "O programu..." open boxes that fit the screen.
The upright phone's screen is saved as web-phone.png, at its size in CSS px.

Usage: test_web_devices.py SITE_DIR DESCRIPTION.json SCREENSHOT_DIR
"""
import io
import json
import os
import shutil
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described as facts  # noqa: E402

from web_session import Game, Tally, chromium, colours_inside, emulate, eventually, serve, stop, url_of

SITE, DESCRIPTION, SHOTS = sys.argv[1], sys.argv[2], sys.argv[3]
os.makedirs(SHOTS, exist_ok=True)
described = json.load(open(DESCRIPTION))
main_form, about_form = described["forms"]
TARGET = 24  # CSS px, the least size of a target on a touch screen (WCAG 2.5.8)
TEXT = 12  # CSS px, the least size of a phone's legible text, which Lighthouse asks for

# name, width and height in CSS px, device pixels per CSS px, touch screen
DEVICES = [
    ("phone upright 390 x 844", 390, 844, 3, True),
    ("phone upright 360 x 740", 360, 740, 3, True),
    ("small phone upright 320 x 568", 320, 568, 2, True),
    ("phone on its side 844 x 390", 844, 390, 3, True),
    ("small tablet upright 600 x 960", 600, 960, 2, True),
    ("tablet on its side 1024 x 768", 1024, 768, 2, True),
    # The page's style takes the window apart below the window's width, and only there.
    ("desktop as wide as the window", main_form["width"], 600, 1, False),
    ("desktop a pixel narrower than the window", main_form["width"] - 1, 600, 1, False),
    ("desktop 1280 x 800 at 200 %", 640, 400, 2, False),
    ("desktop 1280 x 800 at 400 %", 320, 200, 4, False),
]
PHONE_SHOT = "phone upright 390 x 844"

order = [c["name"] for c in sorted((c for c in main_form["controls"] if c["tabStop"] > 0),
                                   key=lambda c: c["tabStop"])]
# Controls described partly outside the client area (the header frame's borders), which the
# window cuts off.
overhanging = {c["name"] for c in main_form["controls"] if not c["parent"] and (
    c["left"] < 0 or c["top"] < 0 or c["left"] + c["width"] > main_form["width"])}
colours = facts.entries("Boja")

# Every shown control of the main window: its name, panel, kind and box in the page.
LAYOUT = """
const page = document.documentElement, form = document.getElementById('FRM_Main');
const box = e => { const r = e.getBoundingClientRect();
                   return [r.left, r.top + scrollY, r.width, r.height]; };
return {width: page.clientWidth, scrollWidth: page.scrollWidth, form: box(form),
        controls: [...form.querySelectorAll('[data-name]')].filter(e => e.offsetParent !== null)
            .map(e => ({name: e.dataset.name, panel: e.dataset.panel || null,
                        kind: e.className, box: box(e)}))};
"""
# Whether a control, scrolled into view, is what a tap on its middle reaches; and how far that
# scrolled the page sideways or the window's client area at all (which would shift its controls
# from their places).
REACHED = """
const e = arguments[0], form = document.getElementById('FRM_Main');
e.scrollIntoView({block: 'center', inline: 'center'});
const r = e.getBoundingClientRect();
const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
return [Boolean(hit && (hit === e || e.contains(hit))),
        scrollX + (form ? Math.abs(form.scrollLeft) + Math.abs(form.scrollTop) : 0)];
"""
# Every text the main window shows: the control's name, its computed font size (CSS px, before
# any scaling), and whether the text lies whole in the control's box (a list: its longest entry
# in the room its drop arrow leaves).
TEXTS = """
const form = document.getElementById('FRM_Main'), pen = document.createElement('canvas').getContext('2d');
return [...form.querySelectorAll('[data-name]')]
    .filter(e => e.offsetParent !== null && (e.matches('select, button') || [...e.childNodes].some(
        n => (n.nodeType === Node.TEXT_NODE || n.matches('.light')) && n.textContent.trim())))
    .map(e => {
        const s = getComputedStyle(e);
        let whole;
        if (e.matches('select')) {
            pen.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
            const widest = Math.max(...[...e.options].map(o => pen.measureText(o.text).width));
            whole = widest <= e.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight) + 0.5;
        } else {
            const text = document.createRange();
            text.selectNodeContents(e);
            const t = text.getBoundingClientRect(), b = e.getBoundingClientRect(), slack = 0.5;
            whole = t.left >= b.left - slack && t.right <= b.right + slack &&
                    t.top >= b.top - slack && t.bottom <= b.bottom + slack;
        }
        return [e.dataset.name, parseFloat(s.fontSize), whole];
    });
"""
# Whether the open dialog lies inside the viewport; whether it fits its width (scrolling, if
# at all, only up and down).
DIALOG_INSIDE = """
const b = document.querySelector(arguments[0]), r = b.getBoundingClientRect();
return [r.left >= 0 && r.top >= 0 && r.right <= document.documentElement.clientWidth + 0.5 &&
        r.bottom <= innerHeight + 0.5, b.scrollWidth <= b.clientWidth];
"""

tally = Tally()
check = tally.check
profile = tempfile.mkdtemp(prefix="devarari-chromium-")
root = tempfile.mkdtemp(prefix="devarari-site-")
shutil.copytree(SITE, root, dirs_exist_ok=True)
server = serve(root)
g = Game(chromium(profile), url_of(server))


def places(layout):
    """Each control's box relative to the window's client area, in whole pixels."""
    fx, fy = layout["form"][:2]
    return {c["name"]: [round(c["box"][0] - fx), round(c["box"][1] - fy), round(c["box"][2]),
                        round(c["box"][3])] for c in layout["controls"]}


def act(touch, element):
    """Presses element as the device does: a tap, or a click."""
    g.js("arguments[0].scrollIntoView({block: 'center'})", element)
    if touch:
        g.tap(element)
    else:
        element.click()


def house_colours(scale):
    """The colours in house 1's box, leaving out two CSS px at its edges, which a box scaled to
    a fraction of a pixel blends with what lies around it."""
    return colours_inside(g.shown_png(g.element("PIC_Kuca_1")), margin=2 * scale)


def dialog_reached(selector, button, touch):
    """The box inside the viewport and as wide at most, its button within reach; closed by
    pressing the button."""
    opened = eventually(lambda: g.js(f"const b = document.querySelector('{selector}');"
                                     "return Boolean(b && b.open)"))
    if not opened:
        return None
    inside = g.js(DIALOG_INSIDE, selector)
    reached = g.js(REACHED, button)[0]
    act(touch, button)
    return inside + [reached,
            eventually(lambda: g.js(f"const b = document.querySelector('{selector}');"
                                    "return !b || !b.open"))]


def play(device, scale, touch):
    """Picks, reads the instructions and opens About as a player of the device does."""
    # A tap on the colour list opens its own picker, which takes the arrow keys and Enter
    # (with the picker closed, Enter would check the board); the pick paints the house.
    act(touch, g.element("CMB_1_Boja"))
    check(f"{device}: the tap on the list takes the focus", g.focused(), "CMB_1_Boja")
    g.keys(*([Keys.DOWN] * (colours.index("Crvena") + 1)), Keys.ENTER)
    check(f"{device}: the picker picks", eventually(lambda: g.board()[0] == "Crvena"), True)
    check(f"{device}: no message, Enter was the picker's", g.message(), None)
    painted = eventually(lambda: (lambda c: c if (255, 0, 0) in c else None)(
        house_colours(scale))) or house_colours(scale)
    check(f"{device}: house 1 in red and black only", sorted(painted), [(0, 0, 0), (255, 0, 0)])
    if device == PHONE_SHOT:
        g.js("scrollTo(0, 0)")
        # At the phone's size in CSS px, as the README shows it beside the desktop's.
        shot = Image.open(io.BytesIO(g.d.get_screenshot_as_png()))
        shot.resize((shot.width // scale, shot.height // scale), Image.LANCZOS).save(
            os.path.join(SHOTS, "web-phone.png"))

    # The instructions and the About dialog, each inside the screen, closed by its button.
    act(touch, g.element("CMD_Uputstvo"))
    shown = eventually(g.message)
    check(f"{device}: Uputstvo... shows the instructions", shown and shown[1],
          facts.message("instructions", "\n"))
    if touch and shown:
        size = g.js("return parseFloat(getComputedStyle(document.getElementById('message-text')).fontSize)")
        check(f"{device}: the message's text {TEXT} px or more", size >= TEXT, True)
    check(f"{device}: the message inside the screen, as wide at most, OK within reach and "
          "closing it", dialog_reached("dialog.message", g.css("dialog.message .ok"), touch)
          if shown else None, [True] * 4)
    act(touch, g.element("CMD_O"))
    about = eventually(lambda: g.js("return Boolean(document.getElementById('FRM_O-CMD_Ok'))"))
    check(f"{device}: About inside the screen, as wide at most, OK within reach and closing it",
          dialog_reached("dialog.form-dialog", g.element("FRM_O-CMD_Ok"), touch) if about
          else None, [True] * 4)


try:
    # Where every control stands on a desktop, for the screens as wide as the window.
    emulate(g.d, 1000, 800, 1, False)
    check("the game is ready on the desktop", g.open(), True)
    desktop = places(g.js(LAYOUT))
    check("the page's order is the tab order: no tabindex above 0",
          g.js("return [...document.querySelectorAll('[tabindex]')].filter(e => e.tabIndex > 0)"
               ".map(e => e.id)"), [])

    for device, width, height, scale, touch in DEVICES:
        emulate(g.d, width, height, scale, touch)
        if not g.open():
            check(f"{device}: the game is ready", False, True)
            continue
        layout = g.js(LAYOUT)
        whole = layout["width"] >= main_form["width"]
        form_x, form_y, form_w, form_h = layout["form"]
        if whole:
            check(f"{device}: the window as on the desktop", places(layout), desktop)
        else:
            # The window is the page's width; its panels stand one under another in order.
            check(f"{device}: the window the page's width", round(form_w), layout["width"])
            bands = []
            for panel in main_form["panels"]:
                boxes = [c["box"] for c in layout["controls"] if c["panel"] == panel]
                bands.append((min(b[1] for b in boxes), max(b[1] + b[3] for b in boxes))
                             if boxes else None)
            check(f"{device}: every panel shown", [b is not None for b in bands],
                  [True] * len(bands))
            shown = [b for b in bands if b]
            check(f"{device}: each panel under the one before it",
                  [f"{main_form['panels'][i + 1]} overlaps {main_form['panels'][i]}"
                   for i in range(len(shown) - 1) if shown[i + 1][0] < shown[i][1] - 0.5], [])
        check(f"{device}: no horizontal scrolling", layout["scrollWidth"] <= layout["width"], True)
        check(f"{device}: the window inside the page's width",
              form_x >= -0.5 and form_x + form_w <= layout["width"] + 0.5, True)
        outside = []
        for c in layout["controls"]:
            x, y, w, h = c["box"]
            if c["name"] not in overhanging and (
                    x < form_x - 0.5 or x + w > form_x + form_w + 0.5 or
                    y < form_y - 0.5 or y + h > form_y + form_h + 0.5):
                outside.append(c["name"])
        check(f"{device}: every control inside the window", outside, [])
        out_of_reach = []
        for name in order:
            reached, scrolled_x = g.js(REACHED, g.element(name))
            if not reached or scrolled_x:
                out_of_reach.append(name)
        check(f"{device}: every tab stop within reach", out_of_reach, [])
        if touch and not whole:
            small = [c["name"] for c in layout["controls"] if c["kind"] in ("list", "button")
                     and (c["box"][2] < TARGET - 0.01 or c["box"][3] < TARGET - 0.01)]
            check(f"{device}: lists and buttons {TARGET} px or more", small, [])
            texts = g.js(TEXTS)
            check(f"{device}: every text {TEXT} px or more",
                  [f"{name} {size} px" for name, size, _ in texts if size < TEXT], [])
        else:
            texts = g.js(TEXTS)
        check(f"{device}: every text whole in its box", [n for n, _, whole in texts if not whole], [])

        # The keyboard goes through the window in the described order, whatever its layout.
        g.js("arguments[0].focus()", g.element(order[0]))
        forwards = []
        for _ in order:
            g.keys(Keys.TAB)
            forwards.append(g.focused())
        check(f"{device}: Tab through every stop in order", forwards, order[1:] + order[:1])

        try:
            play(device, scale, touch)
        except Exception as error:  # a control out of reach, say: the device's checks end here
            check(f"{device}: the game plays", type(error).__name__, None)
    console = g.severe_console()
    check("no console errors", console, [])
finally:
    g.quit()
    stop(server)
    shutil.rmtree(profile, ignore_errors=True)
    shutil.rmtree(root, ignore_errors=True)

tally.finish()
