#!/usr/bin/python3
"""The browser game on the screens players bring, in Chromium's device emulation: phones upright
and on their side, a tablet, a desktop at 200 % and 400 % zoom, and desktops with a mouse as wide
as the window and wider. With a mouse and room for the window, every control stands where it
stands on the desktop. On a touch screen of any size, and wherever the page is narrower than the
window, the window is arranged for a finger; there, on the start page, with the instructions,
each check's message and About open, it is measured as a player meets it: every list and button
(close boxes and OK included) at least 44 x 44 px and 8 px from the next, their text and the
boxes' text at least 16 px, every other text at least 14 px, nothing scaled down, nothing
scrolling sideways, overlapping or cut, every control within reach of a tap and the focus, moved
by Tab in the described order, shown and in sight. On every screen a whole game is played by
taps (or clicks): a wrong check, the picks of the solution, the check that congratulates, and
Izlaz and "Pokreni ponovo". Last, a first visit over a slow network (400 ms round trip,
400 kbit/s): the game drawn in its own faces, its title never in a wider one, nothing moved.
Screenshots of the phones, the tablet and the zoomed desktops go to SCREENSHOT_DIR.

Usage: test_web_devices.py SITE_DIR DESCRIPTION.json SCREENSHOT_DIR
"""
import base64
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
main_form = next(f for f in described["forms"] if f["name"] == "FRM_Main")
TARGET = 44  # CSS px, the least side of a target for a finger (Apple's 44 pt)
GAP = 8  # CSS px between targets
CONTROL_TEXT = 16  # CSS px, the least text of lists, buttons and boxes (less makes Safari zoom)
TEXT = 14  # CSS px, the least of every other text
COLUMNS_FROM = 600  # CSS px: from this width a page arranged for a finger shows the houses in a row
# Clues that used to show whole at the start on upright phones, by their size: the sheet shows
# more.
CLUES_BEFORE = {(320, 568): 9, (360, 740): 12, (390, 844): 14}
COLOURS = facts.facts["colours"]
# Each row's heading label, by the suffix of its lists' names.
HEADINGS = {suffix: c["name"] for suffix in facts.suffixes for c in main_form["controls"]
            if c["kind"] == "label" and c["caption"] == facts.heading(suffix)}

# name, width and height in CSS px, device pixels per CSS px, touch screen, screenshot file
PROFILES = [
    ("phone upright 390 x 844", 390, 844, 3, True, "web-phone.png"),
    ("phone upright 360 x 740", 360, 740, 3, True, "web-phone-360.png"),
    ("small phone upright 320 x 568", 320, 568, 2, True, None),
    ("phone on its side 844 x 390", 844, 390, 3, True, "web-phone-side.png"),
    ("small tablet upright 600 x 960", 600, 960, 2, True, None),
    ("tablet upright 768 x 1024", 768, 1024, 2, True, "web-tablet.png"),
    ("tablet on its side 1024 x 768", 1024, 768, 2, True, None),
    ("desktop 1280 x 800 at 200 %", 640, 400, 2, False, "web-zoom-200.png"),
    ("desktop 1280 x 800 at 400 %", 320, 200, 4, False, "web-zoom-400.png"),
    # The window is arranged for a finger below its own width with a mouse, and only there.
    ("desktop as wide as the window", main_form["width"], 600, 1, False, None),
    ("desktop a pixel narrower than the window", main_form["width"] - 1, 600, 1, False, None),
    # Lower than the window, the page scrolls, and a scroll bar beside the window leaves it too
    # little room.
    ("desktop lower than the window, its scroll bar beside it", main_form["width"] + 13,
     main_form["height"] - 60, 1, False, None),
    ("desktop 1280 x 800", 1280, 800, 1, False, None),
]

order = [c["name"] for c in sorted((c for c in main_form["controls"] if c["tabStop"] > 0),
                                   key=lambda c: c["tabStop"])]
# Controls described partly outside the client area (the header frame's borders), which the
# window cuts off.
overhanging = {c["name"] for c in main_form["controls"] if not c["parent"] and (
    c["left"] < 0 or c["top"] < 0 or c["left"] + c["width"] > main_form["width"])}
cells = facts.cells

# Every shown control of the main window and its box in the page.
LAYOUT = """
const page = document.documentElement, form = document.getElementById('FRM_Main');
const box = e => { const r = e.getBoundingClientRect();
                   return [r.left, r.top + scrollY, r.width, r.height]; };
return {width: page.clientWidth, scrollWidth: page.scrollWidth, form: box(form),
        arranged: getComputedStyle(form).display === 'grid',
        controls: [...form.querySelectorAll('[data-name]')].filter(e => e.offsetParent !== null)
            .map(e => ({name: e.dataset.name, box: box(e)}))};
"""
# What a player meets in a window (the game's, or the open box): its targets, its texts with
# their sizes as drawn (scaled with whatever scales them) and whether each lies whole in its
# box (a list: its longest entry in the room its drop arrow leaves), the least scale of
# anything in it, and whether it or the page scrolls sideways.
MEASURE = """
const root = document.querySelector(arguments[0]), inBox = root.matches('dialog');
const pen = document.createElement('canvas').getContext('2d');
const shown = e => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const scaleOf = e => {
    let scale = e.currentCSSZoom || 1;
    for (let a = e; a; a = a.parentElement) {
        const t = getComputedStyle(a).transform;
        if (t && t !== 'none') {
            const m = new DOMMatrix(t);
            scale *= Math.hypot(m.a, m.b);
        }
    }
    return scale;
};
const nameOf = e => e.dataset.name || e.id || e.className || e.tagName;
const targets = [...root.querySelectorAll('select, button')].filter(shown).map(e => {
    const r = e.getBoundingClientRect();
    return [nameOf(e), r.left, r.top, r.width, r.height];
});
const texts = [...root.querySelectorAll('*')].filter(e => shown(e) && (e.matches('select') ||
        [...e.childNodes].some(n => n.nodeType === Node.TEXT_NODE && n.textContent.trim())))
    .filter(e => !e.closest('option'))
    .map(e => {
        const s = getComputedStyle(e), holder = e.closest('select, button, .label, .caption, p, .title-bar > span') || e;
        let whole;
        if (e.matches('select')) {
            pen.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
            const widest = Math.max(...[...e.options].map(o => pen.measureText(o.text).width));
            whole = widest <= e.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight) + 0.5;
        } else {
            const text = document.createRange();
            text.selectNodeContents(e);
            const t = text.getBoundingClientRect(), b = holder.getBoundingClientRect(), slack = 0.5;
            whole = t.left >= b.left - slack && t.right <= b.right + slack &&
                    t.top >= b.top - slack && t.bottom <= b.bottom + slack;
        }
        const control = inBox || Boolean(e.closest('select, button'));
        return [nameOf(holder), control, parseFloat(s.fontSize) * scaleOf(e), whole];
    });
const scales = [...root.querySelectorAll('*')].filter(shown)
    .map(e => [nameOf(e), scaleOf(e)]);
const least = scales.reduce((a, b) => (b[1] < a[1] ? b : a), ['none', 1]);
const page = document.documentElement, r = root.getBoundingClientRect();
return {targets, texts, least,
        sideways: page.scrollWidth > page.clientWidth || root.scrollWidth > root.clientWidth,
        inside: r.left >= -0.5 && r.top >= -0.5 && r.right <= page.clientWidth + 0.5 &&
                r.bottom <= innerHeight + 0.5};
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
# The focused control: in sight and not under anything, its focus ring drawn.
FOCUS_SHOWN = """
const e = document.activeElement, r = e.getBoundingClientRect(), s = getComputedStyle(e);
const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
return [e.id, r.top >= -0.5 && r.bottom <= innerHeight + 0.5 && r.left >= -0.5 &&
        r.right <= document.documentElement.clientWidth + 0.5,
        Boolean(hit && (hit === e || e.contains(hit))),
        s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 1];
"""
# The clues that show on the screen (where the page is at its top), each drawn over whatever
# passes under it: those a tap at the first, middle or last letter of does not reach.
CLUES_ON_TOP = """
scrollTo(0, 0);
const under = [];
for (const e of document.querySelectorAll('#FRM_Main [data-name^="LBL_Pitanje_"]')) {
    const text = document.createRange();
    text.selectNodeContents(e);
    const r = text.getClientRects()[0], y = r.top + r.height / 2;
    const clip = e.parentElement.getBoundingClientRect();
    if (y < Math.max(0, clip.top) || y > Math.min(innerHeight, clip.bottom))
        continue;
    for (const x of [r.left + 2, r.left + r.width / 2, r.right - 2]) {
        const hit = document.elementFromPoint(x, y);
        if (!hit || !(hit === e || e.contains(hit)))
            under.push(`${e.dataset.name} under ${hit && (hit.dataset.name || hit.className)}`);
    }
}
return under;
"""
# Pairs of the window's controls and captions whose boxes overlap, in the page (scrolled to its
# foot, where whatever is kept in sight stands in its place); a container with its controls, and
# controls that share an area (a house's picture on its caption), are meant to.
OVERLAPS = """
scrollTo(0, document.documentElement.scrollHeight);
const form = document.getElementById('FRM_Main');
const items = [...form.querySelectorAll('[data-name], .caption')].filter(e => e.offsetParent !== null);
// What of a box shows: inside every box around it that clips what it holds.
const seen = e => {
    const r = e.getBoundingClientRect();
    let [left, top, right, bottom] = [r.left, r.top, r.right, r.bottom];
    for (let a = e.parentElement; a; a = a.parentElement)
        if (getComputedStyle(a).overflow !== 'visible') {
            const c = a.getBoundingClientRect();
            [left, top, right, bottom] = [Math.max(left, c.left), Math.max(top, c.top),
                                          Math.min(right, c.right), Math.min(bottom, c.bottom)];
        }
    return {left, top, right, bottom};
};
const found = [];
for (let i = 0; i < items.length; ++i)
    for (let j = i + 1; j < items.length; ++j) {
        const a = items[i], b = items[j];
        if (a.contains(b) || b.contains(a) || (a.dataset.area && a.dataset.area === b.dataset.area) ||
            a.style.gridArea && a.style.gridArea === b.style.gridArea)
            continue;
        const p = seen(a), q = seen(b);
        const w = Math.min(p.right, q.right) - Math.max(p.left, q.left);
        const h = Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top);
        if (w > 0.5 && h > 0.5)
            found.push(`${a.dataset.name || a.textContent} over ${b.dataset.name || b.textContent}`);
    }
scrollTo(0, 0);
return found;
"""

# The board's boxes: each house's caption, picture and lists in the described order, each as
# [left, top, right, bottom] on the screen (the page at its top).
BOARD = """
scrollTo(0, 0);
const box = id => { const r = document.getElementById(id).getBoundingClientRect();
                    return [r.left, r.top, r.right, r.bottom]; };
return [1, 2, 3, 4, 5].map(h => [box('LBL_Kuca_' + h), box('PIC_Kuca_' + h),
                                 arguments[0].map(s => box(`CMB_${h}_${s}`))]);
"""
# Down the page in steps of a tenth of the screen: at each place, the strip's houses that show
# (their numbers, left to right, and whether each is on top and whole on the screen), and the
# lists a tap reaches whose nearest house name above them in their column is not their own
# house's (or is none).
WALK = """
const page = document.documentElement, step = Math.max(10, Math.round(innerHeight / 10));
const strip = [...document.querySelectorAll('#FRM_Main .strip-house')];
const names = '#FRM_Main .card-heading, #FRM_Main [data-tile]';
const faults = [];
for (let y = 0; ; y += step) {
    scrollTo(0, y);
    const at = scrollY;
    const shown = strip.map(e => {
        const r = e.getBoundingClientRect(), hit = document.elementFromPoint(r.left + r.width / 2,
                                                                            r.top + r.height / 2);
        return [e.textContent, r.left, r.top >= -0.5 && r.bottom <= innerHeight + 0.5 &&
                Boolean(hit && e.contains(hit))];
    });
    const order = shown.slice().sort((a, b) => a[1] - b[1]).map(s => s[0]).join(' ');
    if (order !== '1 2 3 4 5' || !shown.every(s => s[2]))
        faults.push(`at ${at} px the strip shows ${JSON.stringify(shown.map(s => [s[0], s[2]]))}`);
    const floor = strip.length ? strip[0].parentElement.getBoundingClientRect().bottom : 0;
    for (const list of document.querySelectorAll('#FRM_Main select')) {
        const r = list.getBoundingClientRect(), x = r.left + r.width / 2;
        const hit = document.elementFromPoint(x, r.top + r.height / 2);
        if (!hit || hit !== list)
            continue; // out of sight, or under the strip, the sheet or a heading
        let name = null;
        for (let up = r.top - 1; up > floor && !name; up -= 4) {
            const over = document.elementFromPoint(x, up);
            name = over && over.closest(names);
        }
        const house = list.dataset.name.split('_')[1];
        if (!name || name.textContent.trim() !== 'Kuca #' + house)
            faults.push(`at ${at} px ${list.id} under ${name ? name.textContent.trim() : 'no name'}`);
    }
    if (at + innerHeight >= page.scrollHeight - 1 || at < y)
        break;
}
scrollTo(0, 0);
return faults;
"""
# Each list's name holds its caption as the page shows it (over the list where the houses are
# cards, its row's heading where they stand in columns) and its house.
NAMES = """
const faults = [];
const plain = t => t.replace(/:$/, '').trim().toLowerCase();
for (const list of document.querySelectorAll('#FRM_Main select')) {
    const caption = list.previousElementSibling;
    const heading = document.getElementById(arguments[0][list.dataset.name.split('_')[2]]);
    const shown = e => e && e.matches('.caption, .label') && e.offsetParent !== null;
    const visible = shown(caption) ? caption : shown(heading) ? heading : null;
    const name = list.getAttribute('aria-label') || '';
    const house = 'Kuca #' + list.dataset.name.split('_')[1];
    if (!visible || !name.toLowerCase().includes(plain(visible.textContent)) ||
        !name.startsWith(house))
        faults.push(`${list.id} named ${JSON.stringify(name)}, its caption ` +
                    JSON.stringify(visible && visible.textContent));
}
for (const house of document.querySelectorAll('#FRM_Main .strip-house')) {
    const box = document.getElementById(house.dataset.shows);
    if (house.getAttribute('aria-label') !== box.getAttribute('aria-label'))
        faults.push(`the strip's ${house.textContent} named ${house.getAttribute('aria-label')}`);
}
return faults;
"""
# How many clues show whole at the start, inside their sheet and the screen, and whether a swipe
# in the sheet stays there rather than running on into the page.
CLUES_SHOWN = """
scrollTo(0, 0);
const clues = [...document.querySelectorAll('#FRM_Main [data-name^="LBL_Pitanje_"]')];
const sheet = clues[0].parentElement.getBoundingClientRect();
const whole = clues.filter(e => { const r = e.getBoundingClientRect();
    return r.top >= Math.max(0, sheet.top) - 0.5 && r.bottom <= Math.min(innerHeight, sheet.bottom) + 0.5; });
return [whole.length, getComputedStyle(clues[0].parentElement).overscrollBehaviorY];
"""
# The buttons' rows: each button's width, and the rows that hold one button across the whole
# row's width.
BUTTONS = """
const buttons = [...document.querySelectorAll('#FRM_Main button[data-name]')]
    .filter(b => b.offsetParent !== null);
const rects = buttons.map(b => b.getBoundingClientRect());
const left = Math.min(...rects.map(r => r.left)), right = Math.max(...rects.map(r => r.right));
const lone = rects.filter((r, i) => rects.every((o, j) => i === j || Math.abs(o.top - r.top) > 1) &&
                          r.width > (right - left) * 0.75);
return {widths: rects.map(r => Math.round(r.width)), lone: lone.length};
"""
# Where an open box stands in its scrolling: how far down it opened, whether its text's first
# line is in sight under its title bar, and which control has the focus.
BOX_TOP = """
const box = document.querySelector(arguments[0]);
const bar = box.querySelector('.title-bar').getBoundingClientRect();
const first = box.querySelector(arguments[1]);
const text = document.createRange();
text.selectNodeContents(first);
const line = text.getClientRects()[0];
return [box.scrollTop, Boolean(line && line.top >= bar.bottom - 0.5 && line.bottom <= innerHeight),
        document.activeElement && (document.activeElement.dataset.name || document.activeElement.id)];
"""
# The focused control's ring, and what is kept over the page (the strip, the clues' sheet, a
# card's heading) where the ring runs under it.
RING_CLEAR = """
const e = document.activeElement, r = e.getBoundingClientRect(), s = getComputedStyle(e);
const out = parseFloat(s.outlineOffset) + parseFloat(s.outlineWidth);
const ring = [r.left - out, r.top - out, r.right + out, r.bottom + out];
const kept = [...document.querySelectorAll('#FRM_Main .strip, #FRM_Main .card-heading, #FRM_Main .group')]
    .filter(k => k.offsetParent !== null || getComputedStyle(k).position === 'fixed')
    .filter(k => ['fixed', 'sticky'].includes(getComputedStyle(k).position) && !k.contains(e));
return kept.filter(k => { const b = k.getBoundingClientRect();
    return b.left < ring[2] && b.right > ring[0] && b.top < ring[3] && b.bottom > ring[1]; })
    .map(k => k.className + ' ' + k.textContent.trim().slice(0, 12));
"""

# A fault one screen shows, every screen after it shows, each only once its waits run out.
tally = Tally(stop_at_first_failure=True)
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


def pick(touch, name, word):
    """Picks word in a list as the player does: a tap opens the list's own picker, whose arrow
    keys and Enter choose (with the picker closed, Enter would check the board)."""
    act(touch, g.element(name))
    entries = facts.entries(name.split("_")[2])
    at = g.js("return arguments[0].selectedIndex", g.element(name))
    steps = entries.index(word) - at
    g.keys(*([Keys.DOWN if steps > 0 else Keys.UP] * abs(steps)), Keys.ENTER)
    return eventually(lambda: g.js("return arguments[0].value", g.element(name)) == word)


def measured(device, where, selector):
    """The finger's measures of one window, each a check."""
    m = g.js(MEASURE, selector)
    small = [f"{n} {w:.1f} x {h:.1f}" for n, _, _, w, h in m["targets"]
             if w < TARGET - 0.01 or h < TARGET - 0.01]
    check(f"{device}, {where}: every target {TARGET} x {TARGET} px or more", small, [])
    close = []
    boxes = m["targets"]
    for i, (a, ax, ay, aw, ah) in enumerate(boxes):
        for b, bx, by, bw, bh in boxes[i + 1:]:
            apart = max(bx - (ax + aw), ax - (bx + bw), by - (ay + ah), ay - (by + bh))
            if apart < GAP - 0.01:
                close.append(f"{a} and {b} {apart:.1f} px apart")
    check(f"{device}, {where}: targets {GAP} px apart or more", close, [])
    least = {}
    for name, control, size, _ in m["texts"]:
        kind = "control" if control else "text"
        if kind not in least or size < least[kind][1]:
            least[kind] = (name, round(size, 2))
    check(f"{device}, {where}: list, button and box text {CONTROL_TEXT} px or more",
          [least["control"]] if least["control"][1] < CONTROL_TEXT else [], [])
    if "text" in least:
        check(f"{device}, {where}: every other text {TEXT} px or more",
              [least["text"]] if least["text"][1] < TEXT else [], [])
    check(f"{device}, {where}: every text whole", [n for n, _, _, whole in m["texts"] if not whole], [])
    check(f"{device}, {where}: nothing scaled below 1",
          m["least"] if m["least"][1] < 0.999 else None, None)
    check(f"{device}, {where}: nothing scrolls sideways", m["sideways"], False)
    return m


def box_open(selector):
    return eventually(lambda: g.js(f"const b = document.querySelector('{selector}');"
                                   "return Boolean(b && b.open)"))


def box_closed(selector):
    return eventually(lambda: g.js(f"const b = document.querySelector('{selector}');"
                                   "return !b || !b.open"))


def message_met(device, arranged, touch, where, expected):
    """The open message box: what it says, inside the screen, measured where the window is
    arranged; closed with its OK."""
    if not box_open("dialog.message"):
        check(f"{device}: {where} opens", None, expected)
        return
    check(f"{device}: {where} says", g.message()[1], expected)
    box_at_top(device, where, "dialog.message", ".message-body p", "OK")
    if arranged:
        m = measured(device, where, "dialog.message")
        check(f"{device}, {where}: the box inside the screen", m["inside"], True)
    check(f"{device}, {where}: OK within reach", g.js(REACHED, g.css("dialog.message .ok"))[0], True)
    act(touch, g.css("dialog.message .ok"))
    check(f"{device}, {where}: OK closes it", box_closed("dialog.message"), True)


def save_shot(name, scale):
    """The screen at its size in CSS px, as the README shows it."""
    shot = Image.open(io.BytesIO(g.d.get_screenshot_as_png()))
    shot.resize((shot.width // scale, shot.height // scale), Image.LANCZOS).save(
        os.path.join(SHOTS, name))


def board_in_columns(device, in_sight):
    """The houses side by side: each row's lists left to right in house order on one line, each
    house's caption, picture and lists one column in the described order, and, on a tablet,
    the whole board on the screen."""
    board = g.js(BOARD, facts.suffixes)
    wrong = []
    for row, suffix in enumerate(facts.suffixes):
        lists = [house[2][row] for house in board]
        if [round(b[1]) for b in lists] != [round(lists[0][1])] * 5 or \
                any(b[0] <= a[2] for a, b in zip(lists, lists[1:])):
            wrong.append(f"the {suffix} lists not in a row, house 1 to 5: {lists}")
    for house, (caption, picture, lists) in enumerate(board, 1):
        column = [caption, picture, *lists]
        if any(b[1] < a[3] - 0.5 for a, b in zip(column, column[1:])):
            wrong.append(f"house {house}'s column out of order")
        if any(abs(b[0] - caption[0]) > 1 or b[2] > caption[2] + 1 for b in column):
            wrong.append(f"house {house}'s column not aligned under its caption")
    check(f"{device}: the houses side by side, their lists in columns", wrong, [])
    if in_sight:
        width, height = g.js("return [document.documentElement.clientWidth, innerHeight]")
        out = [b for house in board for b in [house[1], *house[2]]
               if b[0] < -0.5 or b[1] < -0.5 or b[2] > width + 0.5 or b[3] > height + 0.5]
        check(f"{device}: the whole board in sight at once", out, [])


def arranged_checks(device, size, columns, tablet):
    """What the arrangement for a finger holds beyond the sizes: the board's shape, the strip
    and the cards' names at every scroll position, the lists' names, the buttons' rows."""
    if columns:
        board_in_columns(device, tablet)
    else:
        check(f"{device}: at every scroll position the strip in sight, each list under its"
              " own house's name", g.js(WALK), [])
        shown, overscroll = g.js(CLUES_SHOWN)
        if size in CLUES_BEFORE:
            check(f"{device}: more than {CLUES_BEFORE[size]} clues in sight at the start",
                  shown > CLUES_BEFORE[size], True)
            check(f"{device}: a swipe in the clues' sheet stays in it", overscroll, "contain")
    check(f"{device}: every list's name holds its caption and its house",
          g.js(NAMES, HEADINGS), [])
    buttons = g.js(BUTTONS)
    check(f"{device}: the buttons of equal width, none alone across",
          [max(buttons["widths"]) - min(buttons["widths"]) <= 1, buttons["lone"]], [True, 0])


def box_at_top(device, where, selector, first, ok):
    """An open box: at its top, its first line in sight, OK focused."""
    scrolled, line, focused = g.js(BOX_TOP, selector, first)
    check(f"{device}, {where}: opens at its top, its first line in sight, {ok} focused",
          [round(scrolled), line, focused], [0, True, ok])


def play_by_strip(device, scale):
    """Every house found by its place in the strip: a tap on it brings its card under the strip,
    where each of its lists is picked by taps where it stands; the strip then shows the houses
    as the lists paint them."""
    missed = []
    for house in range(1, 6):
        g.tap(g.css(f".strip-house[data-card='LBL_Kuca_{house}']"))
        placed = eventually(lambda: g.js(
            "const c = document.getElementById(arguments[0]).getBoundingClientRect(),"
            " s = document.querySelector('#FRM_Main .strip').getBoundingClientRect();"
            "return c.top >= s.bottom - 0.5 && c.top < s.bottom + 48", f"LBL_Kuca_{house}"))
        if not placed:
            missed.append(f"house {house}'s card not brought under the strip")
            continue
        for suffix in facts.suffixes:
            name = f"CMB_{house}_{suffix}"
            if not g.js("const r = arguments[0].getBoundingClientRect();"
                        "return document.elementFromPoint(r.left + r.width / 2,"
                        " r.top + r.height / 2) === arguments[0]", g.element(name)):
                missed.append(f"{name} not in sight under the strip")
                continue
            g.tap(g.element(name))
            entries = facts.entries(suffix)
            at = g.js("return arguments[0].selectedIndex", g.element(name))
            steps = entries.index(facts.solution(name)) - at
            g.keys(*([Keys.DOWN if steps > 0 else Keys.UP] * abs(steps)), Keys.ENTER)
            if not eventually(lambda: g.js("return arguments[0].value", g.element(name)) ==
                              facts.solution(name)):
                missed.append(f"{name} not picked")
    check(f"{device}: every list picked by taps, each house found by the strip", missed, [])
    check(f"{device}: after the picks, the strip's houses named as the houses",
          [f for f in g.js(NAMES, HEADINGS) if "strip" in f], [])
    colours = [facts.solution(f"CMB_{house}_Boja") for house in range(1, 6)]
    check(f"{device}: the strip shows the houses painted", eventually(
        lambda: (lambda s: s if s == colours else None)(g.strip(COLOURS))) or g.strip(COLOURS),
        colours)


def play(device, scale, touch, arranged, shot):
    """A whole game as the device's player plays it."""
    # A check of the empty board, then every list picked to the solution by taps.
    act(touch, g.element("CMD_Provera"))
    message_met(device, arranged, touch, "a wrong check's message",
                facts.message("wrongAttemptsLeft", "\n"))
    if device.startswith("phone upright 360"):
        play_by_strip(device, scale)
    else:
        missed = [name for name in cells if not pick(touch, name, facts.solution(name))]
        check(f"{device}: every list picked by its picker", missed, [])
    check(f"{device}: no message while picking, Enter was the pickers'", g.message(), None)
    painted = eventually(lambda: (lambda c: c if (255, 0, 0) in c else None)(
        colours_inside(g.shown_png(g.element("PIC_Kuca_3")), margin=2 * scale)))
    check(f"{device}: the red house painted", bool(painted), True)
    if shot:
        g.js("arguments[0].scrollIntoView({block: 'start'})", g.element("LBL_Kuca_3"))
        save_shot(shot.replace(".png", "-played.png"), scale)

    # The instructions and About, each inside the screen, closed by its button.
    act(touch, g.element("CMD_Uputstvo"))
    message_met(device, arranged, touch, "the instructions", facts.message("instructions", "\n"))
    act(touch, g.element("CMD_O"))
    if box_open("dialog.form-dialog"):
        eventually(lambda: g.js("return document.activeElement.id === 'FRM_O-CMD_Ok'"))
        box_at_top(device, "About", "dialog.form-dialog", ".form .label:not(:empty)", "CMD_Ok")
        if arranged:
            m = measured(device, "About", "dialog.form-dialog")
            check(f"{device}, About: inside the screen", m["inside"], True)
            if shot and device.startswith("phone upright 390"):
                save_shot("web-phone-about.png", scale)
        check(f"{device}, About: Ok within reach", g.js(REACHED, g.element("FRM_O-CMD_Ok"))[0], True)
        act(touch, g.element("FRM_O-CMD_Ok"))
        check(f"{device}, About: Ok closes it", box_closed("dialog.form-dialog"), True)
    else:
        check(f"{device}: About opens", False, True)

    act(touch, g.element("CMD_Provera"))
    message_met(device, arranged, touch, "the right check's message", facts.message("right", "\n"))

    # Izlaz, and the way back, a full-size target too.
    act(touch, g.element("CMD_Izlaz"))
    again = eventually(lambda: g.js("const a = document.getElementById('again');"
                                    "return a && a.offsetParent !== null ? a : null"))
    if not again:
        check(f"{device}: Izlaz leaves the way back", None, "Pokreni ponovo")
        return
    if arranged:
        w, h = g.js("const r = arguments[0].getBoundingClientRect(); return [r.width, r.height]", again)
        check(f"{device}: \"Pokreni ponovo\" {TARGET} x {TARGET} px or more",
              w >= TARGET and h >= TARGET, True)
    act(touch, again)
    check(f"{device}: \"Pokreni ponovo\" starts the game afresh",
          eventually(lambda: g.js("return document.body?.dataset.ready === 'true' &&"
                                  " Boolean(document.getElementById('CMB_1_Boja'))")), True)


def slow_first_visit():
    """A first visit over a slow network, on the upright phone: every face the game's own once
    it is drawn, the title never drawn wider than in its own narrow face (pixels of screenshots
    taken while the page comes in), and no layout shift."""
    device = "a first visit at 400 ms and 400 kbit/s"
    first = tempfile.mkdtemp(prefix="devarari-chromium-")
    slow = Game(chromium(first), url_of(server))
    try:
        emulate(slow.d, 390, 844, 1, True)
        slow.d.execute_cdp_cmd("Network.enable", {})
        slow.d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 400, "downloadThroughput": 50000,
            "uploadThroughput": 50000})
        slow.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.shifts = 0;
            new PerformanceObserver(list => list.getEntries().forEach(e => {
                if (!e.hadRecentInput) window.shifts += e.value;
            })).observe({type: 'layout-shift', buffered: true});"""})
        slow.d.execute_script("location.href = arguments[0]", slow.url)
        # The title's ink, frame by frame: its right edge on the screen, and its box.
        inks = []
        TITLE = ("const t = document.getElementById('Label6');"
                 "if (!t) return null; const r = t.getBoundingClientRect();"
                 "return [r.left, r.top, r.right, r.bottom, document.body?.dataset.ready === 'true'"
                 " && document.fonts.status === 'loaded']")
        while True:
            try:
                box = slow.js(TITLE)
            except Exception:  # the page between documents
                box = None
            shot = slow.d.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
            if box:
                image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("L")
                left, top, right, bottom = (round(v) for v in box[:4])
                band = image.crop((max(left, 0), max(top, 0), image.width, max(bottom, top + 1)))
                dark = [x for x in range(band.width) if min(band.crop((x, 0, x + 1, band.height))
                        .getdata()) < 96]
                # Ink that starts at the title's left edge: the title's; the logo lies apart.
                run = []
                for x in dark:
                    if run and x - run[-1] > 24:
                        break
                    run.append(x)
                if run:
                    inks.append(left + run[-1])
                if box[4]:
                    break
            if len(inks) > 400:
                break
        check(f"{device}: the game ready", bool(box and box[4]), True)
        final = inks[-1] if inks else None
        check(f"{device}: the title never drawn wider than in its own face",
              [x for x in inks if final is not None and x > final + 1], [])
        faces = {}
        document = slow.d.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        slow.d.execute_cdp_cmd("CSS.enable", {})
        for name in ("Label6", "LBL_Pitanje_01", "LBL_Kuca_1", "CMD_Provera", "Label1"):
            node = slow.d.execute_cdp_cmd("DOM.querySelector",
                                          {"nodeId": document, "selector": f"#{name}"})["nodeId"]
            used = slow.d.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
            faces[name] = sorted({(f["familyName"], f["isCustomFont"]) for f in used})
        check(f"{device}: every text in the game's own faces",
              {n: f for n, f in faces.items() if not all(custom for _, custom in f)}, {})
        check(f"{device}: the title in its narrow face", faces["Label6"],
              [("Liberation Sans Narrow", True)])
        check(f"{device}: no layout shift", slow.js("return window.shifts"), 0)
    finally:
        slow.quit()
        shutil.rmtree(first, ignore_errors=True)


try:
    # Where every control stands on a desktop, for the screens as wide as the window.
    emulate(g.d, 1000, 800, 1, False)
    tally.need("the game is ready on the desktop", g.open(), True)
    desktop = places(g.js(LAYOUT))
    check("the page's order is the tab order: no tabindex above 0",
          g.js("return [...document.querySelectorAll('[tabindex]')].filter(e => e.tabIndex > 0)"
               ".map(e => e.id)"), [])
    check("the page holds the tab stops in the described order",
          g.js("return [...document.querySelectorAll('#FRM_Main select, #FRM_Main button,"
               " #FRM_Main [tabindex=\"0\"]')].filter(e => e.tabIndex >= 0).map(e => e.id)"),
          order)

    for device, width, height, scale, touch, shot in PROFILES:
        emulate(g.d, width, height, scale, touch)
        if not g.open():
            check(f"{device}: the game is ready", False, True)
            continue
        g.js("return document.fonts.ready.then(() => true)")
        layout = g.js(LAYOUT)
        # Wherever the window would not fit beside the page's scroll bar either.
        arranged = touch or width < main_form["width"] or (
            height < main_form["height"] and width < main_form["width"] + 17)
        check(f"{device}: arranged for a finger", layout["arranged"], arranged)
        form_x, form_y, form_w, form_h = layout["form"]
        if not arranged:
            check(f"{device}: the window as on the desktop", places(layout), desktop)
            check(f"{device}: the window its described size", [round(form_w), round(form_h)],
                  [main_form["width"], main_form["height"]])
            check(f"{device}: the window in the middle",
                  abs(form_x - (layout["width"] - form_w) / 2) <= 1, True)
        else:
            measured(device, "the start page", "#FRM_Main")
            check(f"{device}: nothing overlaps", g.js(OVERLAPS), [])
            check(f"{device}: the clues in sight drawn over what passes under them",
                  g.js(CLUES_ON_TOP), [])
            arranged_checks(device, (width, height), width >= COLUMNS_FROM, "tablet" in device)
            if shot:
                g.js("scrollTo(0, 0)")
                save_shot(shot, scale)
        check(f"{device}: no horizontal scrolling", layout["scrollWidth"] <= layout["width"], True)
        check(f"{device}: the page's scroller chains no overscroll, pulls reload nothing",
              g.js("return getComputedStyle(document.documentElement).overscrollBehaviorY"), "none")
        outside = [c["name"] for c in layout["controls"] if c["name"] not in overhanging and (
            c["box"][0] < form_x - 0.5 or c["box"][0] + c["box"][2] > form_x + form_w + 0.5 or
            c["box"][1] < form_y - 0.5 or c["box"][1] + c["box"][3] > form_y + form_h + 0.5)]
        check(f"{device}: every control inside the window", outside, [])
        out_of_reach = []
        for name in order:
            reached, scrolled_x = g.js(REACHED, g.element(name))
            if not reached or scrolled_x:
                out_of_reach.append(name)
        check(f"{device}: every tab stop within reach", out_of_reach, [])

        # The keyboard goes through the window in the described order, whatever its layout,
        # the focus brought into sight and shown wherever it goes.
        g.js("scrollTo(0, 0); arguments[0].focus()", g.element(order[0]))
        forwards, hidden = [], []
        for _ in order:
            g.keys(Keys.TAB)
            name, in_sight, on_top, ring = g.js(FOCUS_SHOWN)
            under = g.js(RING_CLEAR) if arranged else []
            forwards.append(name)
            if not (in_sight and on_top and (ring or not name.startswith(("CMB", "CMD")))) \
                    or under:
                hidden.append(f"{name}: in sight {in_sight}, on top {on_top}, ring {ring},"
                              f" its ring under {under}")
        check(f"{device}: Tab through every stop in order", forwards, order[1:] + order[:1])
        check(f"{device}: the focused control in sight and its ring shown", hidden, [])
        if touch:
            g.open()
            check(f"{device}: no focus ring on the first list as the game starts",
                  g.js(FOCUS_SHOWN)[3], False)

        try:
            play(device, scale, touch, arranged, shot)
        except Exception as error:  # a control out of reach, say: the device's checks end here
            check(f"{device}: the game plays", f"{type(error).__name__}: {error}", None)
    console = g.severe_console()
    check("no console errors", console, [])
    slow_first_visit()
finally:
    g.quit()
    stop(server)
    shutil.rmtree(profile, ignore_errors=True)
    shutil.rmtree(root, ignore_errors=True)

tally.finish()
