#!/usr/bin/python3
"""The browser game in headless Chromium, in WebKit or in Firefox, with real key presses and
mouse presses, checked against the forms' description: the places of the controls, every
caption whole inside its box and drawn in its face and weight, the window's painted ground in
the page's window colour, the start, the tab cycle both ways, the colour rule in the
screenshot's pixels, Enter and Esc, the attempts cycle with the board and caption while each
message is open, solving with every list's entry whole, the instructions, the About dialog and
its ways to close, the access keys, play with the server gone after the first visit, and ending
the game; at phones' widths, with the engine's scroll bars (Firefox's classic, as on most
desktops), the arrangement for a finger, laid out as afresh, its width holding still, every text
whole and a press on the middle of each button as drawn reaching it. Outside WebKit also: no
console errors (a breach of the server's Content-Security-Policy is one). In Chromium also: the
house pictures at 150 %, and the bytes the first visit transfers and the start time against
their budgets: WebKitGTK's driver has no console log or device scale, and the budgets are one
engine's figures.

Usage: test_web.py [--engine chromium|webkit|firefox] SITE_DIR DESCRIPTION.json SCREENSHOT_DIR
WebKit (WebKitGTK's MiniBrowser) draws on the X server in $DISPLAY, which the caller brings up;
Firefox (Debian's firefox-esr) is driven by puppeteer-core from DEVARARI_WEB_TOOLS, or else
tests/web/node_modules.
"""
import json
import math
import os
import shutil
import statistics
import sys
import tempfile
import urllib.request

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described as facts  # noqa: E402  the described game, written from its description

from web_session import (ENGINES, Game, Tally, build_of, chromium, colours_inside, eventually, png_pixels,
                         serve, stop, url_of)

arguments = sys.argv[1:]
ENGINE = "chromium"
if arguments[:1] == ["--engine"]:
    ENGINE, arguments = arguments[1], arguments[2:]
CHROMIUM = ENGINE == "chromium"
FIREFOX = ENGINE == "firefox"
WEBKIT = ENGINE == "webkit"
SITE, DESCRIPTION, SHOTS = arguments
os.makedirs(SHOTS, exist_ok=True)
# What the program says of its forms, for what only it knows: the names it gives screen readers,
# how its labels follow their text, the borders of its boxes. Every described fact (places, tab
# order, entries, solution, texts) comes from the described game instead.
described = json.load(open(DESCRIPTION))
main_form, about_form = described["forms"]
TITLE = facts.message("title")
# Bytes the first visit transfers, as the server sends them, the service worker's own file with
# them.
TRANSFER_BUDGET = 65_000
START_BUDGET = 1.5            # times a static page of the same controls

DESKTOP = (1000, 800)
NARROW = [(390, 844), (360, 740)]  # CSS px, phones' sizes in a desktop browser
# How much of the page's width a vertical scroll bar takes: 0 where scroll bars overlay the page.
SCROLL_BAR = ("const d = document.createElement('div'); d.style.height = '200vh'; document.body.append(d);"
              "const taken = innerWidth - document.documentElement.clientWidth; d.remove(); return taken")

# One game played through: after a failure the rest would only wait out their limits.
tally = Tally(stop_at_first_failure=True)
check = tally.check

profile = tempfile.mkdtemp(prefix=f"devarari-{ENGINE}-")
root = tempfile.mkdtemp(prefix="devarari-site-")
shutil.copytree(SITE, root, dirs_exist_ok=True)
server = serve(root)
g = Game(ENGINES[ENGINE](profile, size=DESKTOP), url_of(server))
shot_suffix = "" if CHROMIUM else f"-{ENGINE}"
console = []


# The page as the test plays it, through the one game in play (g).
def js(script, *args):
    return g.js(script, *args)


def keep_console():
    if not WEBKIT:
        console.extend(g.severe_console())


def open_game():
    return g.open()


def keys(*pressed):
    g.keys(*pressed)


def alt(letter):
    g.alt(letter)


def element(name):
    return g.element(name)


def focused():
    return g.focused()


def message():
    return g.message()


def board():
    return g.board()


def caption():
    return g.caption()


def answer(action):
    return g.answer(action)


def pick(name, text):
    g.pick(name, text)


def window_colour():
    """The window's colour the page's style gives, as (r, g, b)."""
    value = js("return getComputedStyle(document.documentElement).getPropertyValue('--window').trim()")
    digits = value.lstrip("#")
    if len(digits) == 3:
        digits = "".join(d * 2 for d in digits)
    return tuple(int(digits[i:i + 2], 16) for i in (0, 2, 4)) if len(digits) == 6 else value


def ground(name):
    """The colour most of an element is painted in, in a screenshot of the page."""
    colours = colours_inside(g.shot_of(name))
    return max(colours, key=colours.get)


def information_icon():
    """What the open message box shows as its icon, in the screenshot's pixels: "information"
    for the information icon's round blue mark holding a white "i" (its corners the box's own
    ground, its middle column holding both the white letter and the blue), else what is seen."""
    rect = js("const e = document.querySelector('dialog.message .information');"
              "if (!e || !e.getClientRects().length) return null;"
              "const r = e.getBoundingClientRect();"
              "return [r.left, r.top, r.right, r.bottom].map(v => Math.round(v * devicePixelRatio))")
    if rect is None:
        return "no icon shown"
    width, height, rows = png_pixels(g.d.get_screenshot_as_png())
    left, top, right, bottom = rect
    ground = rows[top - 1][left - 1]  # the box's own, just outside the mark
    if rows[top][left] != ground or rows[bottom - 1][right - 1] != ground:
        return "a square mark"
    middle = [rows[y][(left + right) // 2] for y in range(top, bottom)]
    blue = [p for p in middle if p[2] > 150 and p[2] > p[0] + 60 and p[2] > p[1] + 30]
    white = [p for p in middle if min(p) > 220]
    if len(blue) < (bottom - top) // 4 or not white:
        return f"a mark of {len(blue)} blue and {len(white)} white pixels in its middle column"
    return "information"


lists = [c["name"] for c in main_form["controls"] if c["kind"] == "list"]
solution = {cell: facts.solution(cell) for cell in facts.cells}

# The web fonts hold printable ASCII only: every text the game writes must be within it.
texts = [described["instructions"], described["messageTitle"], described["noPicture"]]
texts += [c[k] for f in described["forms"] for c in f["controls"] for k in ("caption", "accessibleName", "toolTip")]
texts += [e for row in described["entries"].values() for e in row] + [f["caption"] for f in described["forms"]]
check("every text in the fonts' characters",
      sorted({ch for t in texts for ch in t if not (" " <= ch <= "~" or ch == "\r")}), [])

try:
    check("the page loads and the game is ready", open_game(), True)
    check("page title", [g.d.title == main_form["caption"],
                         g.d.title.startswith(facts.form("FRM_Main")["captionStart"])], [True, True])
    with open(os.path.join(root, "index.html")) as page:
        check("the page as served: its title and the main window in it",
              [f"<title>{main_form['caption']}</title>" in (text := page.read()), 'id="CMD_Provera"' in text],
              [True, True])
    check("favicon", js("return /pictures\\/icon-48\\.[0-9a-f]+\\.png$/.test(document.querySelector('link[rel=icon]').href)"), True)

    # Every control where the description places it, relative to its form's client area.
    def id_of(client, name):
        return name if client == main_form["name"] else f"{client}-{name}"

    def element_of(client, name):
        return element(id_of(client, name))

    def places(form, client):
        by_name = {c["name"]: c for c in form["controls"]}
        wrong = []
        for c in form["controls"]:
            if not c["visible"] or c["kind"] == "line":
                continue
            place = {d["name"]: facts.place(d) for d in facts.controls(form["name"])}
            x, y, w, h = place[c["name"]]
            parent = c["parent"]
            while parent:
                p = by_name[parent]
                border = 1 if p["border"] else 0  # a bordered box holds its controls inside it
                x, y, parent = x + place[parent][0] + border, y + place[parent][1] + border, p["parent"]
            got = js("const r = arguments[0].getBoundingClientRect(), o = arguments[1].getBoundingClientRect();"
                     "return [Math.round(r.left - o.left), Math.round(r.top - o.top), Math.round(r.width), Math.round(r.height)]",
                     element_of(client, c["name"]), element(client))
            want = [x, y, w, h]
            if c["kind"] == "label" and c["fit"] in (1, 3):  # fitted to its text, or widened
                want[2] = got[2] if got[2] >= (w if c["fit"] == 3 else 1) else want[2]
            if got != want:
                wrong.append(f"{c['name']} at {got}, not {want}")
        return wrong

    # Every caption whole: its text inside its box and the window, in the described face, size
    # and weight. Computed styles alone would not show a face drawn from the wrong file or made
    # bold by the engine, so the pixels say which weight is drawn: each text's ink against the
    # same text redrawn in the other weight, in the same engine and colours.
    def ink(png, rect, scale):
        width, height, rows = png_pixels(png)
        # The pixels wholly inside: a text that starts half a pixel into one (a window centred
        # on an odd width) leaves that pixel to what lies beside it, the window's ground.
        left, top = max(0, math.ceil(rect[0] * scale)), max(0, math.ceil(rect[1] * scale))
        right, bottom = min(width, math.floor(rect[2] * scale)), min(height, math.floor(rect[3] * scale))
        grey = [sum(p) // 3 for row in rows[top:bottom] for p in row[left:right]]
        ground = max(set(grey), key=grey.count)
        return sum(abs(v - ground) for v in grey) / 255

    def lettering(form, client, arranged=False):
        """Where the window is arranged for a finger, a text may be larger than described (16 px
        at least on a button, 14 px elsewhere) and some are left out."""
        shown = [c for c in form["controls"]
                 if c["visible"] and c["kind"] in ("label", "button") and c["caption"].strip()
                 and js("return document.getElementById(arguments[0]).getClientRects().length > 0",
                        id_of(client, c["name"]))]
        boxes = [id_of(client, c["name"]) for c in shown]  # WebKit's driver passes no elements in lists
        measure = ("const w = document.getElementById(arguments[1]).getBoundingClientRect();"
                   "return arguments[0].map(i => document.getElementById(i)).map(e => { const t = document.createRange(); t.selectNodeContents(e);"
                   " const r = t.getBoundingClientRect(), b = e.getBoundingClientRect(), s = getComputedStyle(e),"
                   " inset = e.classList.contains('button') ? 1 : 0,"  # inside a button's border
                   " seen = [[r.left + 1, r.top + 1], [r.right - 1, r.bottom - 1]].every(([x, y]) =>"
                   " { const hit = document.elementFromPoint(x, y); return Boolean(hit && e.contains(hit)); });"
                   " return {text: [r.left, r.top, r.right, r.bottom], box: [b.left + inset, b.top + inset, b.right - inset, b.bottom - inset],"
                   " window: [w.left, w.top, w.right, w.bottom], family: s.fontFamily.split(',')[0].replace(/\"/g, ''),"
                   " size: parseFloat(s.fontSize), weight: s.fontWeight, scale: devicePixelRatio,"
                   " seen}; })")
        repaint = ("const done = arguments[arguments.length - 1];"
                   "requestAnimationFrame(() => requestAnimationFrame(() => done(true)))")
        eventually(lambda: js("return document.fonts.status === 'loaded'"))  # fitted only then
        markup = ("return arguments[0].map(i => document.getElementById(i)).map(e => { const s = getComputedStyle(e);"
                  " return [e.innerHTML, s.color, s.backgroundColor, s.fontWeight, s.letterSpacing]; })")
        as_made = js(markup, boxes)
        before = js(measure, boxes, client)
        g.d.execute_async_script(repaint)
        png = g.d.get_screenshot_as_png()
        held = js("return arguments[0].map(i => document.getElementById(i)).map((e, i) => { const w = e.style.fontWeight;"
                  " e.style.fontWeight = arguments[1][i] ? 'normal' : 'bold'; return w; })",
                  boxes, [c["font"]["bold"] for c in shown])
        g.d.execute_async_script(repaint)
        other = js(measure, boxes, client)
        other_png = g.d.get_screenshot_as_png()
        js("arguments[0].forEach((e, i) => { document.getElementById(e).style.fontWeight = arguments[1][i]; })", boxes, held)
        # Light letters on a dark ground, against the same letters drawn plainly, dark on light:
        # an engine that blends text in a strong gamma thickens the first (WebKitGTK drew the
        # house captions with twice the ink; painted as a fill clipped to them, 1.4 times).
        swapped = js("const lum = c => c.match(/[\\d.]+/g).slice(0, 3).reduce((a, b) => a + +b, 0);"
                     "return arguments[0].filter(i => { const e = document.getElementById(i), s = getComputedStyle(e);"
                     " if (lum(s.color) <= lum(s.backgroundColor) || /rgba\\(.*, 0\\)/.test(s.backgroundColor)) return false;"
                     " const [ink, ground] = [s.color, s.backgroundColor];"  # a computed style is live
                     " e.dataset.kept = e.innerHTML; e.dataset.style = e.style.cssText;"
                     " e.style.color = ground; e.style.background = ink;"
                     " e.textContent = e.textContent; return true; })", boxes)
        g.d.execute_async_script(repaint)
        dark_png = g.d.get_screenshot_as_png()
        js("arguments[0].forEach(i => { const e = document.getElementById(i); e.innerHTML = e.dataset.kept;"
           " e.style.cssText = e.dataset.style; delete e.dataset.kept; delete e.dataset.style; })", swapped)
        check(f"{client}'s texts as they were after their measuring", js(markup, boxes), as_made)
        inside = lambda r, b: r[0] >= b[0] - 0.5 and r[1] >= b[1] - 0.5 and r[2] <= b[2] + 0.5 and r[3] <= b[3] + 0.5
        wrong = []
        screen = [0, 0] + js("return [document.documentElement.clientWidth, innerHeight]")
        for c, now, redrawn in zip(shown, before, other):
            if not inside(now["text"], now["box"]):
                wrong.append(f"{c['name']}: text at {now['text']} past its box {now['box']}")
            if not inside(now["text"], now["window"]):
                wrong.append(f"{c['name']}: text at {now['text']} past the window {now['window']}")
            font = c["font"]
            style = [now["family"], round(now["size"], 1), now["weight"]]
            least = max(font["size"], 16 if c["kind"] == "button" else 14) if arranged else None
            if style != [font["face"], style[1] if arranged and style[1] >= least else font["size"],
                         "700" if font["bold"] else "400"]:
                wrong.append(f"{c['name']}: font {style}, not {font}" +
                             (f" at {least} px or more" if arranged else ""))
            # Bold letters hold a fifth (white on black in WebKit) to a half more ink than regular,
            # counted in the texts on the screen (an arranged window runs on below it) and not
            # under what it keeps in sight over it (the clues' sheet, the strip of houses).
            if not (inside(now["text"], screen) and inside(redrawn["text"], screen) and now["seen"]):
                continue
            drawn = ink(png, now["text"], now["scale"])
            redrawn_ink = ink(other_png, redrawn["text"], redrawn["scale"])
            if not (drawn > 1.1 * redrawn_ink if font["bold"] else drawn < redrawn_ink / 1.1):
                wrong.append(f"{c['name']}: ink {drawn:.0f} against {redrawn_ink:.0f} in the other weight")
            if id_of(client, c["name"]) in swapped:
                dark = ink(dark_png, now["text"], now["scale"])
                if drawn > 1.6 * dark:
                    wrong.append(f"{c['name']}: ink {drawn:.0f} light on dark against {dark:.0f} dark on light")
        return wrong

    # Narrower than the window, arranged for a finger: each house a card under its caption,
    # its lists in the described order from left to right and top to bottom, each under its own
    # caption, and each house's card under the one before.
    def cards():
        boxes = js("return [...document.querySelectorAll('#FRM_Main [data-name^=\"CMB_\"], #FRM_Main [data-name^=\"LBL_Kuca_\"]')]"
                   ".map(e => { const r = e.getBoundingClientRect(), c = e.previousElementSibling;"
                   " const k = c && c.matches('.caption') ? c.getBoundingClientRect() : null;"
                   " return [e.id, r.left, r.top, r.right, r.bottom, k && c.textContent,"
                   " k && [k.left, k.top, k.right, k.bottom]]; })")
        at = {b[0]: b for b in boxes}
        captions = {c["name"]: c["touchCaption"] for c in main_form["controls"]}
        wrong, last_bottom = [], None
        for house in range(1, 6):
            tile = at[f"LBL_Kuca_{house}"]
            lists = [f"CMB_{house}_{suffix}" for suffix in facts.suffixes]
            read = sorted(lists, key=lambda n: (round(at[n][2]), at[n][1]))
            if read != lists:
                wrong.append(f"house {house}'s lists read {read}")
            if last_bottom is not None and tile[2] < last_bottom - 0.5:
                wrong.append(f"house {house}'s card over the one before")
            last_bottom = max(at[n][4] for n in lists)
            for n in lists:
                _, left, top, right, _, caption, cbox = at[n]
                if caption != captions[n] or not cbox or cbox[3] > top + 0.5 or \
                        cbox[0] < left - 0.5 or cbox[2] > right + 0.5 or top - cbox[3] > 8:
                    wrong.append(f"{n}: caption {caption!r} at {cbox}, the list at {[left, top, right]}")
                if top < tile[2] - 0.5:
                    wrong.append(f"{n} above its house's caption")
        return wrong

    # The same page laid out again from scratch: a layout that kept something it measured before
    # the page's width was settled comes out otherwise.
    def relaid():
        boxes = ("return [...document.querySelectorAll('#FRM_Main [data-name]')].map(e => {"
                 " const r = e.getBoundingClientRect(); return [e.id, ...[r.left, r.top, r.width, r.height].map(v => Math.round(v * 10) / 10)]; })")
        before = js(boxes)
        js("const f = document.getElementById('FRM_Main'); f.style.display = 'none'; f.getBoundingClientRect();"
           "f.style.display = ''; f.getBoundingClientRect()")
        after = js(boxes)
        return [f"{a[0]} at {a[1:]}, afresh {b[1:]}" for a, b in zip(before, after) if a != b]

    # With the screen a little lower than the page, a scroll bar that takes room would make the
    # page narrower and so lower, and it would fit: a layout that followed the scroll bar there
    # would swing between the two widths at every frame. The width seen over 30 frames.
    def steady_width(size):
        height = math.ceil(js("return document.getElementById('game').getBoundingClientRect().height"))
        g.set_viewport(size[0], height - 4)
        widths = g.d.execute_async_script(
            "const done = arguments[arguments.length - 1], seen = new Set();"
            "let frames = 30; const look = () => { seen.add(document.getElementById('game').getBoundingClientRect().width);"
            " if (--frames) requestAnimationFrame(look); else done([...seen]); }; requestAnimationFrame(look);")
        g.set_viewport(*size)
        return len(widths) == 1 or widths

    # A press of the mouse on the middle of each of the window's buttons as it is drawn reaches
    # that button: each answers as it does, the last, Izlaz, ending the game.
    def pressed_buttons():
        wrong = []
        expected = {"CMD_Uputstvo": [facts.message("instructions", "\n")],
                    "CMD_Provera": [facts.message("wrongAttemptsLeft", "\n")], "CMD_Restart": []}
        for name, messages in expected.items():
            try:
                said = [m[0][1] for m in answer(lambda: g.press(element(name)))]
            except RuntimeError:
                said = None  # the press reached no button
            if said != messages:
                wrong.append(f"{name}: {said}, not {messages}")
        g.press(element("CMD_O"))
        if not eventually(lambda: js("return Boolean(document.getElementById('FRM_O-CMD_Ok'))")):
            wrong.append("CMD_O: no About dialog")
        else:
            check("About's ground (around its thanks) painted in the page's window colour",
                  ground("FRM_O-Label8"), window_colour())
            g.press(element("FRM_O-CMD_Ok"))
            if not eventually(lambda: js("return !document.querySelector('dialog.form-dialog')")):
                wrong.append("FRM_O-CMD_Ok: About still open")
        g.press(element("CMD_Izlaz"))
        if not eventually(lambda: js("return !document.getElementById('FRM_Main')")):
            wrong.append("CMD_Izlaz: the game goes on")
        return wrong

    check("places of the main window's controls", places(main_form, "FRM_Main"), [])
    check("the main window's texts whole and in their faces", lettering(main_form, "FRM_Main"), [])
    check("client area", js("const r = document.getElementById('FRM_Main').getBoundingClientRect();"
                            "return [r.width, r.height]"), [facts.pixels(t) for t in facts.form("FRM_Main")["client"]])
    check("the main window's ground painted in the page's window colour", ground("FRM_Main"), window_colour())

    # Narrower than the window, as on phones, with classic scroll bars: the window arranged for
    # a finger in the page's width as it really is, every text whole, the width holding still,
    # and a press on the middle of each button as drawn reaching it. Firefox laid the page out
    # for a width narrowed by a scroll bar that was gone by then, and missed presses on "Provera".
    done = []
    for size in NARROW:
        narrow = g.set_viewport(*size)
        if narrow in done:
            continue  # WebKit's window goes no narrower
        done.append(narrow)
        print(f"{ENGINE}: the page {narrow[0]} x {narrow[1]} px")
        if WEBKIT:  # as narrow as its window goes
            check("the page narrower than the window", narrow[0] < main_form["width"], True)
        else:
            check(f"the page {size[0]} x {size[1]} px", narrow, list(size))
        bar = js(SCROLL_BAR)
        print(f"{ENGINE}: a scroll bar takes {bar} px of the page's width")
        if FIREFOX and not bar:
            check("Firefox's scroll bars classic, taking room from the page", bar > 0, True)
            tally.finish()  # the rest would not test what it is meant to
        at = f"at {narrow[0]} px"
        check(f"{at}: the game is ready", open_game(), True)
        eventually(lambda: js("return document.fonts.status === 'loaded'"))
        check(f"{at}: a card for each house, each list under its caption", cards(), [])
        check(f"{at}: laid out as the page lays it out afresh", relaid(), [])
        check(f"{at}: the main window's texts whole and in their faces",
              lettering(main_form, "FRM_Main", arranged=True), [])
        check(f"{at}: the window's ground (around \"Kuce...\") in the page's window colour",
              ground("LBL_Stanovi"), window_colour())
        check(f"{at}: the page's width holds still where it is a little taller than the screen",
              steady_width(narrow), True)
        check(f"{at}: a press on the middle of each button as drawn", pressed_buttons(), [])
    check("back at the desktop's size", g.set_viewport(*DESKTOP), list(DESKTOP))
    check("and the game ready there", open_game(), True)

    # The start: nothing chosen, every list with its six entries in order, three attempts.
    check("nothing chosen at start", board(), [""] * 25)
    check("entries of every list", [js("return [...arguments[0].options].map(o => o.value)", element(n)) for n in lists],
          [facts.entries(n.split("_")[2]) for n in lists])
    shown_caption = lambda attempts: facts.without_access_mark(facts.check_caption(attempts))  # noqa: E731
    check("check button at start", caption(), shown_caption(3))
    check("access letter underlined", js("return document.querySelector('#CMD_Provera u').textContent"), "P")
    order = facts.tab_order("FRM_Main")
    check("focus at start", focused(), order[0])
    check("tool tip", element("CMD_Provera").get_attribute("title"),
          facts.control("FRM_Main", "CMD_Provera")["toolTip"])
    # The page's one name for a list holds the caption it has for a finger too.
    pice = next(c for c in main_form["controls"] if c["name"] == "CMB_3_Pice")
    check("a list's name for screen readers", element("CMB_3_Pice").get_attribute("aria-label"),
          pice["touchName"] or pice["accessibleName"])
    check("an empty house for screen readers", element("PIC_Kuca_2").get_attribute("aria-label"),
          f"Kuca #2: {described['noPicture']}")

    # The tab cycle, both ways, wrapping at both ends.
    forwards = []
    for _ in order:
        keys(Keys.TAB)
        forwards.append(focused())
    check("Tab through every stop and back to the first", forwards, order[1:] + order[:1])
    backwards = []
    for _ in order:
        g.shift_tab()
        backwards.append(focused())
    check("Shift+Tab the other way", backwards, list(reversed(order)))
    answer(lambda: element("CMD_Restart").click())
    g.shift_tab()
    check("Shift+Tab from a button the mouse focused", focused(),
          order[order.index("CMD_Restart") - 1])

    # The colour rule in pixels: red house 1 shows red and black only, and the name says so.
    element("CMB_1_Boja").click()
    keys(Keys.ESCAPE)
    pick("CMB_1_Boja", "Crvena")
    def house_colours():
        return colours_inside(g.shot_of("PIC_Kuca_1"))
    colours = eventually(lambda: (lambda c: c if (255, 0, 0) in c else None)(house_colours())) or house_colours()
    check("house 1 in red and black only", sorted(colours), [(0, 0, 0), (255, 0, 0)])
    check("house 1 named by its colour", element("PIC_Kuca_1").get_attribute("aria-label"), "Kuca #1: Crvena")
    g.d.save_screenshot(os.path.join(SHOTS, f"web-main{shot_suffix}.png"))
    pick("CMB_1_Boja", " ")
    check("the blank entry leaves the house painted", sorted(house_colours()), [(0, 0, 0), (255, 0, 0)])

    # Enter and Esc outside a list: the check and the restart.
    element("CMB_2_Pice").click()
    keys(Keys.ESCAPE)  # closes the list the click opened
    pick("CMB_2_Pice", "Caj")
    seen = answer(lambda: keys(Keys.ENTER))
    check("Enter checks", [m[0][0] for m in seen], [TITLE])
    check("the button shows the count only once the message is closed",
          [(m[2], m[3]) for m in seen] + [caption()], [(shown_caption(3), "2"), shown_caption(2)])
    keys(Keys.ESCAPE)
    check("Esc restarts", board(), [" "] * 25)

    # The attempts cycle: two more wrong checks, the board cleared while the last message is open.
    pick("CMB_4_Ljubimac", "Pas")
    seen = answer(lambda: g.press(element("CMD_Provera"))) + answer(lambda: alt("p"))
    texts = [m[0][1] for m in seen]
    check("the attempts' messages", texts, [facts.message("wrongAttemptsLeft", "\n"),
                                            facts.message("wrongAllUsed", "\n")])
    check("board while each message is open", [m[1][lists.index("CMB_4_Ljubimac")] for m in seen], ["Pas", " "])
    check("count while each message is open", [m[3] for m in seen], ["1", "3"])
    check("button after the round", caption(), shown_caption(3))

    # Solving.
    for name in lists:
        pick(name, solution[name])
    # Solved, the lists show every entry once: each whole beside the drop arrow the list draws
    # in its padding.
    check("every list's entry whole", js(
        "const c = document.createElement('canvas').getContext('2d');"
        "return [...document.querySelectorAll('#FRM_Main select')].map(l => { const s = getComputedStyle(l);"
        " c.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;"
        " const text = l.options[l.selectedIndex].text, width = c.measureText(text).width,"
        " room = l.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);"
        " return width <= room + 0.5 ? null : `${l.id}: ${text} ${width.toFixed(1)} px in ${room} px`; }).filter(Boolean)"), [])
    seen = answer(lambda: g.press(element("CMD_Provera")))
    check("the solution is right", [m[0][1] for m in seen], [facts.message("right", "\n")])

    # The instructions, by access key.
    seen = answer(lambda: alt("u"))
    check("instructions", [m[0][1] for m in seen], [facts.message("instructions", "\n")])

    # A message box closes by Enter (above), Esc, OK and its close box, and takes the focus.
    for closing, close in (("Esc", lambda: keys(Keys.ESCAPE)),
                           ("OK", lambda: g.css("dialog.message .ok").click()),
                           ("close box", lambda: g.css("dialog.message .close-box").click())):
        g.press(element("CMD_Uputstvo"))
        eventually(message)
        check(f"the message box has the focus ({closing})",
              js("return document.activeElement.closest('dialog.message') !== null"), True)
        if closing == "Esc":
            check("the message box shows the information icon", information_icon(), "information")
        close()
        check(f"a message box closes by {closing}", eventually(lambda: message() is None), True)

    # The About dialog: opened by click or Alt+O, closed by Enter, Esc, OK or its close box.
    before = board()
    for opening, closing in (("click", "Enter"), ("Alt+O", "Esc"), ("click", "OK"), ("Alt+O", "close box")):
        if opening == "click":
            g.press(element("CMD_O"))
        else:
            alt("o")
        opened = eventually(lambda: js("const b = document.querySelector('dialog.form-dialog'); return Boolean(b && b.open)"))
        check(f"About opens by {opening}", opened, True)
        if not opened:
            continue
        check("About's title", js("return document.querySelector('dialog.form-dialog').getAttribute('aria-label')"), facts.form("FRM_O")["caption"])
        check("About's client area", js("const r = document.getElementById('FRM_O').getBoundingClientRect(); return [r.width, r.height]"),
              [facts.pixels(t) for t in facts.form("FRM_O")["client"]])
        check("About's focus", focused(), "FRM_O-CMD_Ok")
        if closing == "OK":
            # The main window is shut out while About is open: a press on its Restart, beside
            # About, neither takes the focus out of About nor restarts ("About changes nothing").
            g.press(element("CMD_Restart"))
            check("a press on the main window while About is open: the focus in About", js(
                "return document.activeElement.closest('dialog.form-dialog') !== null"), True)
        check("About shows the main window's icon", js("const i = document.querySelector('#FRM_O-IMG_Icon img'); return Boolean(i) && /pictures\\/icon-48\\.[0-9a-f]+\\.png$/.test(i.src)"), True)
        check("About centred on the game", js(
            "const a = document.querySelector('dialog.form-dialog').getBoundingClientRect(), g = document.getElementById('FRM_Main').getBoundingClientRect();"
            "return Math.abs((a.left + a.right) - (g.left + g.right)) <= 2"), True)
        if opening == "click" and closing == "Enter":
            check("places of About's controls", places(about_form, "FRM_O"), [])
            check("About's texts whole and in their faces", lettering(about_form, "FRM_O"), [])
            g.d.save_screenshot(os.path.join(SHOTS, f"web-about{shot_suffix}.png"))
        {"Enter": lambda: keys(Keys.ENTER), "Esc": lambda: keys(Keys.ESCAPE),
         "OK": lambda: g.press(element("FRM_O-CMD_Ok")),
         "close box": lambda: g.css("dialog.form-dialog .close-box").click()}[closing]()
        check(f"About closes by {closing}", eventually(lambda: js("return !document.querySelector('dialog.form-dialog')")), True)
    check("About changes nothing", board(), before)

    # Access keys: Alt+R restarts.
    alt("r")
    check("Alt+R restarts", board(), [" "] * 25)
    keep_console()

    # Offline: with the server gone, the game still loads and plays from the stored copy.
    check("a service worker keeps the page", eventually(
        lambda: js("return Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)")), True)
    stop(server)
    check("the game loads offline", open_game(), True)
    seen = answer(lambda: g.press(element("CMD_Provera")))
    check("and plays offline", [m[0][1] for m in seen], [facts.message("wrongAttemptsLeft", "\n")])

    # Ending: the windows go, no event reaches the game any more, and a way back is shown.
    alt("i")
    check("Izlaz ends the game", eventually(lambda: js("return !document.getElementById('FRM_Main') && !document.getElementById('ended').hidden")), True)
    keys(Keys.ENTER)
    check("nothing runs after the end", message(), None)
    keep_console()
    if not WEBKIT:
        check("no console errors", console, [])

    # The rest measures Chromium alone.
    if not CHROMIUM:
        tally.finish()  # exits, through the clean-up below

    # Budgets: what the first visit transfers, and the page's start against a
    # static page of the same controls, loaded alternately in the same browser; either is ready
    # once it is shown and its first list has the focus.
    g.quit()
    server = serve(root)
    g = Game(chromium(tempfile.mkdtemp(prefix="devarari-chromium-", dir=profile)), url_of(server))
    open_game()
    static = ("<!doctype html><html><head><meta charset=utf-8><link rel=stylesheet href=page.css>"
              "<link rel=preload href=fonts/LiberationSans-Regular.woff2 as=font type=font/woff2 crossorigin>"
              "</head><body>" + js("return document.getElementById('game').outerHTML") +
              "<script src=static.js></script></body></html>")
    with open(os.path.join(root, "static.html"), "w") as out:
        out.write(static)
    # In a file of its own, as the server's policy allows scripts.
    with open(os.path.join(root, "static.js"), "w") as out:
        out.write("document.querySelector('#game select').focus(); performance.mark('game-ready');")
    # What the page fetched, what its service worker stored for offline play (its store's own
    # note of the build is no file of the site), and the worker itself.
    eventually(lambda: js("return Boolean(navigator.serviceWorker.controller)"))
    stored = g.d.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "caches.keys().then(names => Promise.all(names.map(n => caches.open(n).then(c => c.keys()))))"
        ".then(lists => done(lists.flat().map(r => r.url)));")
    fetched = js("return [location.href, ...performance.getEntriesByType('resource').map(e => e.name)]")
    files = {g.url + ("" if f == "./" else f) for f in build_of(root)["files"]}
    fetched += [u for u in stored if u in files] + [g.url + "service-worker.js"]
    paths = set()
    for address in fetched:
        path = address.split("/", 3)[3].split("?")[0]
        paths.add(path + "index.html" if path == "" or path.endswith("/") else path)
    # Each counted as the server sends it to a browser that takes brotli.
    sizes = {}
    for path in paths:
        request = urllib.request.Request(g.url + path, headers={"Accept-Encoding": "br, gzip"})
        with urllib.request.urlopen(request) as answer:
            sizes[path] = len(answer.read())
    total = sum(sizes.values())
    print(f"transferred: {total} bytes over {len(paths)} files (budget {TRANSFER_BUDGET})")
    if total > TRANSFER_BUDGET:
        print("  the largest: " + ", ".join(f"{p} {n}" for p, n in sorted(sizes.items(), key=lambda i: -i[1])[:8]))
    check("transfer within budget", total <= TRANSFER_BUDGET, True)

    # At 150 % the house pictures stay in whole pixels: red and black, nothing blended.
    unscaled = g
    g = Game(chromium(tempfile.mkdtemp(prefix="devarari-chromium-", dir=profile), scale=1.5), g.url)
    open_game()
    pick("CMB_1_Boja", "Crvena")
    colours = eventually(lambda: (lambda c: c if (255, 0, 0) in c else None)(house_colours())) or house_colours()
    check("house 1 at 150 % in red and black only", sorted(colours), [(0, 0, 0), (255, 0, 0)])
    g.quit()
    g = unscaled

    # Ready for input: shown (its first contentful paint) and taking events (its mark).
    def ready_ms(page):
        g.d.get(g.url + page)
        eventually(lambda: js("return performance.getEntriesByName('game-ready').length > 0 &&"
                              " performance.getEntriesByName('first-contentful-paint').length > 0"))
        return js("return Math.max(performance.getEntriesByName('game-ready')[0].startTime,"
                  " performance.getEntriesByName('first-contentful-paint')[0].startTime)")
    # A few loads of each first: the browser compiles and stores code on the first visits.
    for _ in range(3):
        ready_ms("")
        ready_ms("static.html")
    game, baseline = [], []
    for _ in range(11):
        game.append(ready_ms(""))
        baseline.append(ready_ms("static.html"))
    ratio = statistics.median(game) / statistics.median(baseline)
    print(f"ready for input: game {statistics.median(game):.1f} ms, static page "
          f"{statistics.median(baseline):.1f} ms, ratio {ratio:.2f} (budget {START_BUDGET})")
    check("start within budget", ratio <= START_BUDGET, True)
finally:
    g.quit()
    stop(server)
    shutil.rmtree(profile, ignore_errors=True)
    shutil.rmtree(root, ignore_errors=True)

tally.finish()
