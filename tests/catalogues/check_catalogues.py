#!/usr/bin/python3
"""The catalogues against the game: the committed template holds exactly the texts the game
has now, each language of po/LINGUAS translates every one of them and no other, and msgfmt
--check passes on each. Every text the page (web/index.html) shows in its own words is one of
them: the page's script shows each in the player's language by its described text.

Usage: check_catalogues.py GAME_TEXTS DESKTOP_FILE METAINFO_FILE SOURCE_DIR WORK_DIR
"""
import html.parser
import os
import subprocess
import sys

source_dir = sys.argv[4]
sys.path.insert(0, os.path.join(source_dir, "tools"))
import make_pot  # noqa: E402

game_texts, desktop, metainfo, _, work = sys.argv[1:6]
po_dir = os.path.join(source_dir, "po")
problems = []


def msgids(path):
    with open(path, encoding="utf-8") as f:
        return {e["msgid"]: e for e in make_pot.read_po(f.read()) if e["msgid"]}


os.makedirs(work, exist_ok=True)
fresh = os.path.join(work, "devarariduri.pot")
make_pot.main(game_texts, desktop, metainfo, source_dir, fresh)
with open(fresh, encoding="utf-8") as f, \
        open(os.path.join(po_dir, "devarariduri.pot"), encoding="utf-8") as g:
    if f.read() != g.read():
        now, committed = msgids(fresh), msgids(os.path.join(po_dir, "devarariduri.pot"))
        for text in now.keys() - committed.keys():
            problems.append("po/devarariduri.pot lacks %r" % text)
        for text in committed.keys() - now.keys():
            problems.append("po/devarariduri.pot holds %r, which the game no longer has" % text)
        if not problems:
            problems.append("po/devarariduri.pot differs from the texts' order or notes")
        problems.append("(cmake --build BUILD --target pot writes it afresh and merges the "
                        "catalogues)")
template = msgids(fresh)


class PageWords(html.parser.HTMLParser):
    """The page's own texts: each element's marked data-words, its status line's words, its
    chooser's name and its description (the game's name in it as the catalogue's "%s")."""

    def __init__(self):
        super().__init__()
        self.words, self.open = [], None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "data-words" in attrs:
            self.open = [tag, ""]
        if tag == "meta" and attrs.get("name") == "description":
            self.words.append(attrs["content"].replace("@DEVARARI_GAME@", "%s"))
        self.words += [attrs[a] for a in ("data-ready", "data-restarted", "data-label")
                       if a in attrs]
        if attrs.get("id") == "status":
            self.open = [tag, ""]

    def handle_data(self, data):
        if self.open:
            self.open[1] += data

    def handle_endtag(self, tag):
        if self.open and self.open[0] == tag:
            self.words.append(self.open[1])
            self.open = None


page = PageWords()
with open(os.path.join(source_dir, "web", "index.html"), encoding="utf-8") as f:
    page.feed(f.read())
for text in page.words:
    if text not in template:
        problems.append("web/index.html shows %r, which is no text of the catalogues "
                        "(web/page_texts.h lists the page's own)" % text)

with open(os.path.join(po_dir, "LINGUAS"), encoding="utf-8") as f:
    languages = [line.strip() for line in f if line.strip() and not line.startswith("#")]
env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
for language in languages:
    path = os.path.join(po_dir, language + ".po")
    name = "po/%s.po" % language
    if not os.path.exists(path):
        problems.append("%s is missing, though LINGUAS lists it" % name)
        continue
    entries = msgids(path)
    for text in template:
        entry = entries.get(text)
        if entry is None:
            problems.append("%s lacks %r" % (name, text))
        elif not entry["msgstr"]:
            problems.append("%s leaves %r untranslated" % (name, text))
        elif "fuzzy" in entry["flags"]:
            problems.append("%s only guesses %r (fuzzy)" % (name, text))
    for text in entries.keys() - template.keys():
        problems.append("%s translates %r, which the game does not have" % (name, text))
    check = subprocess.run(["msgfmt", "--check", "-o", os.devnull, path], env=env,
                           capture_output=True, text=True)
    if check.returncode:
        problems.append("msgfmt --check fails on %s: %s" % (name, check.stderr.strip()))

for problem in problems:
    print(problem)
print("%d languages, %d texts: %s" % (len(languages), len(template),
                                      "FAILED" if problems else "complete and valid"))
sys.exit(1 if problems else 0)
