#!/usr/bin/python3
"""The game in each language it ships, in the browser: chosen on the page's own chooser, or
by the browser's languages. For each, the page's language (<html lang>), its title, every list's
entries and the messages in that language's words, read from its catalogue here with Python's
own reader of catalogues; the page's own texts too, each said in the language (its lang):
its description, its status line's first words, the message for a game that could not be
loaded and its button, the line for a game not kept offline, and what it says without scripts,
which it says in every language; a whole game won, with a screenshot; an access key typed in the
language's letters; every list wide enough for its longest entry; and only the faces' cuts of
the language's script fetched. A page in the described texts fetches no other language's file.
In Chromium a returning player's language plays offline too, and so it does once a new build
has taken over while the page was open.

Chromium covers the chooser and the offline play; Firefox and WebKit, whose languages come from
their own settings, the browser's language, one language each (--language).

Usage: test_web_languages.py [--engine chromium|webkit|firefox] [--language sr|sr@latin|en]
                             SITE_DIR SCREENSHOTS_DIR
WebKit (WebKitGTK's MiniBrowser) draws on the X server in $DISPLAY, which the caller brings up.
"""
import glob
import hashlib
import json
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "described"))
import described as facts  # noqa: E402  the described game, written from its description

from selenium.webdriver.common.keys import Keys  # noqa: E402

from web_session import (ENGINES, WEBKIT_LOCALES, Game, Tally, build_of,  # noqa: E402
                         engine_and_language, eventually, serve, stop, url_of)

ENGINE, ONLY, arguments = engine_and_language(sys.argv[1:])
SITE, SCREENSHOTS = arguments
# Each language: its chooser's value in the address (?lang=), and a browser language that asks
# for it as a browser of that country would.
LANGUAGES = {"sr": ("sr-Cyrl", "sr-RS,sr"), "sr@latin": ("sr-Latn", "sr-Latn-RS,sr-Latn"),
             "en": ("en", "en-GB,en")}
LATIN_OF = dict(zip("абвгдезијклмнопрстуфхц", "abvgdezijklmnoprstufhc"))
CUT = {"sr": ".cyrillic.", "sr@latin": ".latin.", "en": ".latin."}
OTHER_CUT = {"sr": ".latin.", "sr@latin": ".cyrillic.", "en": ".cyrillic."}

tally = Tally()
check = tally.check
require = tally.need
work = tempfile.mkdtemp(prefix=f"devarari-languages-{ENGINE}-")
root = os.path.join(work, "site")
shutil.copytree(SITE, root)
os.makedirs(SCREENSHOTS, exist_ok=True)
server = serve(root)
with open(os.path.join(root, "index.html"), encoding="utf-8") as f:
    SERVED_PAGE = f.read()
running = []


def second_build():
    """The site as a new build that differs in its page alone, every other file (each language's
    too) the same: its worker describes it so."""
    second = os.path.join(work, "second")
    shutil.copytree(root, second)
    for name in ("index.html", "service-worker.js"):
        for packed in (".br", ".gz"):
            os.remove(os.path.join(second, name + packed))
    with open(os.path.join(second, "index.html"), "ab") as f:
        f.write(b"<!-- the second build -->\n")
    with open(os.path.join(second, "index.html"), "rb") as f:
        page = hashlib.sha256(f.read()).hexdigest()[:10]
    build = build_of(second)
    build["fresh"]["./"] = page
    build["store"] += "-second"
    worker = os.path.join(second, "service-worker.js")
    with open(worker, encoding="utf-8") as f:
        text = f.read()
    with open(worker, "w", encoding="utf-8") as f:
        f.write(re.sub(r"^const build = .*;$", lambda _: "const build = " + json.dumps(
            build, separators=(",", ":")) + ";", text, count=1, flags=re.M))
    return second, build["store"]


def catalogue(language):
    """The language's catalogue as the site serves it."""
    (path,) = glob.glob(os.path.join(root, "languages", language, "catalogue.*.mo"))
    return path


def browser(name, language):
    options = {"language": WEBKIT_LOCALES.get(language, language)} if ENGINE == "webkit" \
        else {"language": LANGUAGES[language][1] if language in LANGUAGES else language}
    g = Game(ENGINES[ENGINE](os.path.join(work, name), **options), url_of(server))
    running.append(g)
    return g


# How the window's caption, the page's title, starts: the game's name, then its maker's.
CAPTION_START = facts.form("FRM_Main")["captionStart"]


def fetched(g):
    return g.js("return performance.getEntriesByType('resource').map(e => e.name)")


def lists_whole(g):
    """The lists whose entry shown runs past the room beside the drop arrow."""
    return g.js(
        "const c = document.createElement('canvas').getContext('2d');"
        "return [...document.querySelectorAll('#FRM_Main select')].map(l => { const s = getComputedStyle(l);"
        " c.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;"
        " const room = l.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);"
        " const closing = parseFloat(s.letterSpacing) || 0;"
        " return [...l.options].filter(o => c.measureText(o.text).width + closing * o.text.length"
        "  > room + 0.5)"
        "  .map(o => `${l.id}: ${o.text}`); }).flat()")


# The page's own texts, each as the page holds it now (or as the page given is written) and the
# language it is said in: its description, and the texts that show only where the game could
# not be loaded or kept, or has ended.
PAGE_TEXTS = ("const page = arguments[0]"
              " ? new DOMParser().parseFromString(arguments[0], 'text/html') : document;"
              "const lang = e => e.closest('[lang]')?.lang;"
              "const d = page.querySelector('meta[name=description]');"
              "return [['description', d.content, lang(d)],"
              " ...[...page.querySelectorAll('#not-loaded p, #retry, #not-kept, #ended span,"
              " #again')].map(e => [e.id || e.parentElement.id, e.textContent, lang(e)])]")
# What the page says without scripts, in each language: [lang, text] a paragraph.
NO_SCRIPT = ("return [...new DOMParser().parseFromString(document.querySelector('noscript')"
             ".textContent, 'text/html').querySelectorAll('#no-script p')].map(p => [p.lang, p.textContent])")


def play(g, language, how):
    """A whole game in the language the page shows, won."""
    tag = LANGUAGES[language][0]
    tr = facts.Translated(catalogue(language))
    what = f"{language} ({how})"
    require(f"{what}: the page's language", eventually(
        lambda: g.js("return document.documentElement.lang") == tag or None) and tag, tag)
    check(f"{what}: the title", g.d.title.startswith(tr.caption_start(CAPTION_START)), True)
    for suffix in facts.suffixes:
        check(f"{what}: the entries of {suffix}",
              g.js("return [...document.getElementById(arguments[0]).options].map(o => o.value)",
                   f"CMB_1_{suffix}"),
              [tr(entry) for entry in facts.entries(suffix)])
    # Once the faces' cuts for its letters are in, which the lists are fitted for.
    eventually(lambda: lists_whole(g) == [])
    check(f"{what}: every list's entries whole", lists_whole(g), [])
    status = g.js("return document.getElementById('status').textContent")
    check(f"{what}: the status line says the game is ready",
          status if status == tr("Igra je spremna.") else (status, g.js(
              "return document.getElementById('status').dataset.ready")), tr("Igra je spremna."))
    described = g.js(PAGE_TEXTS, SERVED_PAGE)
    name = described[0][1].split(": ", 1)[0]  # the game's, which the description starts with
    check(f"{what}: the page's own texts in it", g.js(PAGE_TEXTS, ""), [
        [where, tr(text.replace(name, "%s", 1)).replace("%s", tr(name)) if where == "description"
         else tr(text), tag] for where, text, _ in described])
    check(f"{what}: the chooser shows it chosen",
          g.js("return document.querySelector('#languages [aria-current]').dataset.language"),
          language)
    # The instructions by the access key of their button, typed in the language's letters; in
    # WebKit, whose driver types only the letters of the X server's (US) layout, by the key's
    # place, the Latin letter Serbian writes for it.
    key = g.js("return document.getElementById('CMD_Uputstvo').dataset.access.toLowerCase()")
    if ENGINE == "webkit":
        key = LATIN_OF.get(key, key)
    seen = g.answer(lambda: g.alt(key))
    check(f"{what}: Alt+{key} shows the instructions", [list(m[0]) for m in seen][:1],
          [[tr(facts.message("title")), tr.message(facts.message("instructions")).replace("\r", "\n")]])
    # What the status line tells a screen reader, in the language: a new game, by Esc.
    g.answer(lambda: g.keys(Keys.ESCAPE))
    said = lambda: g.js("return document.getElementById('status').textContent")  # noqa: E731
    eventually(lambda: said() == tr("Nova igra.") or None)
    check(f"{what}: the status line says a new game", said(), tr("Nova igra."))
    for cell in facts.cells:
        g.pick(cell, tr(facts.solution(cell)))
    seen = g.answer(lambda: g.press(g.element("CMD_Provera")))
    check(f"{what}: the solution is right", [m[0][1] for m in seen],
          [tr.message(facts.message("right")).replace("\r", "\n")])
    g.d.save_screenshot(os.path.join(SCREENSHOTS, f"web-{ENGINE}-{tag}.png"))
    if how != "chooser":  # the page before kept the cuts it had in the browser's memory
        names = fetched(g)
        check(f"{what}: its script's cut fetched", any(CUT[language] in n for n in names), True)
        check(f"{what}: no other script's cut", [n for n in names if OTHER_CUT[language] in n],
              [])


try:
    languages = [ONLY] if ONLY else list(LANGUAGES)
    if ENGINE == "chromium":
        # The described texts where the browser asks for a language the game lacks: nothing of
        # another language fetched.
        g = browser("described", "de")
        require("the game starts", g.open(), True)
        check("described: the page's language", g.js("return document.documentElement.lang"),
              "sr-Latn")
        check("described: the title", g.d.title.startswith(CAPTION_START), True)
        check("described: the page's own texts as it is served",
              g.js(PAGE_TEXTS, ""), g.js(PAGE_TEXTS, SERVED_PAGE))
        said = g.js(NO_SCRIPT)
        check("without scripts, the page says so in every language", said,
              [said[0]] + [[tag, facts.Translated(catalogue(language))(said[0][1])]
                           for language, (tag, _) in LANGUAGES.items()])
        check("described: no other language's file, no cut of other letters",
              [n for n in fetched(g) if "/languages/" in n or n.rsplit("/", 1)[-1].startswith("fonts.")
               or n.endswith(".woff2") and n.rsplit("/", 1)[-1].count(".") > 2], [])
        # Each language from the chooser, its link followed as the player clicks it.
        for language in languages:
            link = g.css(f'#languages a[data-language="{language}"]')
            g.press(link)
            require(f"{language}: the chooser's link loads it",
                    eventually(lambda: LANGUAGES[language][0] in g.d.current_url
                               and g.js("return document.body?.dataset.ready === 'true'")), True)
            play(g, language, "chooser")
        # Back to the described texts, by the chooser too.
        g.press(g.css('#languages a[data-language=""]'))
        require("the chooser's described texts", eventually(
            lambda: "x-ascii" in g.d.current_url and g.js(
                "return document.body?.dataset.ready === 'true' && document.documentElement.lang")
            == "sr-Latn"), True)
        check("the chooser's described texts: the title",
              g.d.title.startswith(CAPTION_START), True)
        g.quit()
        running.remove(g)

    # The browser's own language.
    for language in (languages if ENGINE == "chromium" else languages[:1]):
        g = browser(f"browser-{language}", language)
        require(f"{language}: the game starts", g.open(), True)
        play(g, language, "browser's language")
        if ENGINE == "chromium" and language == languages[-1]:
            # A returning player, offline, in their language: kept once the worker had it.
            eventually(lambda: g.js("return Boolean(navigator.serviceWorker.controller)"))
            stored = lambda: g.d.execute_async_script(  # noqa: E731
                "const done = arguments[arguments.length - 1];"
                "caches.keys().then(n => Promise.all(n.map(k => caches.open(k).then(c => c.keys()))))"
                ".then(l => done(l.flat().some(r => r.url.includes('/catalogue.'))));")
            require(f"{language}: its catalogue kept for offline play", eventually(stored), True)
            stop(server)
            require(f"{language}: offline, the game starts", g.open(), True)
            play(g, language, "offline")
            # A new build takes over while the page is open: the language's files that are the
            # same in it are kept with it, and the next start offline is in the language still.
            second, store = second_build()
            server = serve(second, server.port)
            g.d.execute_script("navigator.serviceWorker.getRegistration().then(r => r.update())")
            taken_over = lambda: g.d.execute_async_script(  # noqa: E731
                "const [store, done] = arguments;"
                "caches.keys().then(async n => done(n.length === 1 && n[0] === store &&"
                " (await (await caches.open(store)).keys()).some(r => r.url.includes('/catalogue.'))))",
                store)
            require(f"{language}: a new build took over, the language's files kept with it",
                    eventually(taken_over), True)
            stop(server)
            require(f"{language}: offline after the new build, the game starts", g.open(), True)
            play(g, language, "offline, a new build")
        g.quit()
        running.remove(g)
finally:
    for g in running:
        g.quit()
    stop(server)
    shutil.rmtree(work, ignore_errors=True)
tally.finish()
