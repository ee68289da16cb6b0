#!/usr/bin/python3
r"""Writes a web font from a TrueType face: cut down to the letters the page draws in it, with
kerning, without the face's hinting instructions (three fifths of the file), as WOFF2.

Usage: web_font.py FACE.ttf OUT.woff2 LETTERS NAME [--page PAGE.html] [--text TEXT]...
                   [--language LETTERS... --css OUT.css --rule DESCRIPTORS]
  LETTERS  what the program draws in each face, one face a line: its name, a space, its letters
           (as the build's letters tool writes it)
  NAME     the line of LETTERS this face draws
  --page   a page whose text, outside its title, scripts, styles and nav, is drawn in this face too
  --text   more letters the page's scripts draw in this face, in ASCII with \uXXXX escapes
  --language  the letters of another language the program is shown in, as LETTERS is written
  --css    where to write the @font-face rules of the other languages' letters
  --rule   the descriptors each of those rules has besides its source and range, as page.css
           gives this face (its family, weight and display)
A letter the face lacks fails the build: the browser would draw it in another face.

OUT.woff2 holds the letters of the described texts, and only those, so that a first visit
costs what it did before there were other languages. The letters the other languages add are
cut by script beside it (OUT.latin.woff2, OUT.cyrillic.woff2, OUT.common.woff2 for marks
that scripts share), each with a rule whose unicode-range is exactly its letters: a browser
fetches a cut only when the page shows one of them, so a player downloads the letters of the
language shown and no other script's.

A face with no instructions at all is one FreeType hands to its auto-hinter whenever hinting is
on, as in WebKitGTK: that hinter moves stems onto the pixel grid and widens the advances, so
text of 11 to 13 px comes out up to 9 % wider than the face's metrics and runs out of its
label. A face with a control-value program goes to the TrueType interpreter instead; the
one-instruction program written here turns grid-fitting off, so the outlines stay as drawn and
each advance is only rounded to a whole pixel. Browsers that do not hint web fonts ignore it."""
import argparse
import codecs
import html.parser
import os
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

# PUSHB[1] 1 1, INSTCTRL: selector 1 (grid-fitting) set to 1 (inhibited).
NO_GRID_FITTING = bytes([0xB1, 0x01, 0x01, 0x8E])


class PageText(html.parser.HTMLParser):
    """The text a page shows in its own faces: everything between its tags but its title,
    scripts and styles, its language chooser, which is drawn in the device's face, and what it
    says in another language than the page's (an element within it with a lang), which the cuts
    of that language's letters draw."""

    HIDDEN = {"title", "script", "style", "nav"}

    def __init__(self):
        super().__init__()
        self.text = []
        self.inside = []

    def handle_starttag(self, tag, attrs):
        if tag in self.HIDDEN or tag != "html" and any(name == "lang" for name, _ in attrs):
            self.inside.append(tag)

    def handle_endtag(self, tag):
        if self.inside and self.inside[-1] == tag:
            self.inside.pop()

    def handle_data(self, data):
        if not self.inside:
            self.text.append(data)


def face_letters(path, name):
    with open(path, encoding="utf-8") as f:
        lines = dict(line.rstrip("\n").split(" ", 1) for line in f if " " in line)
    if name not in lines:
        sys.exit(f"web_font.py: {path} names no face {name!r}")
    return lines[name]


def letters_of(args):
    text = face_letters(args.letters, args.name) + "".join(codecs.decode(t, "unicode_escape")
                                                           for t in args.text)
    for page in args.page:
        reader = PageText()
        with open(page, encoding="utf-8") as f:
            reader.feed(f.read())
        text += "".join(reader.text)
    return {ord(c) for c in text if c.isprintable()}


def script_of(letter):
    """The script a letter is written in, as the cuts are named: its name's first word for Latin
    and Cyrillic, "common" for the marks and figures every script shares."""
    name = unicodedata.name(chr(letter), "")
    for script in ("LATIN", "CYRILLIC"):
        if name.startswith(script + " "):
            return script.lower()
    return "common"


def unicode_range(letters):
    """CSS's unicode-range of exactly these letters, a run of neighbours written as one range."""
    runs = []
    for letter in sorted(letters):
        if runs and runs[-1][1] == letter - 1:
            runs[-1][1] = letter
        else:
            runs.append([letter, letter])
    return ", ".join(f"U+{a:X}" if a == b else f"U+{a:X}-{b:X}" for a, b in runs)


def cut(options, source, letters, target):
    face = subset.load_font(source, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=letters)
    cutter.subset(face)
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromBytecode(NO_GRID_FITTING)
    face["prep"] = prep
    face["maxp"].maxStackElements = max(face["maxp"].maxStackElements, 2)
    subset.save_font(face, target, options)


def check_held(held, wanted, args, what):
    missing = sorted(wanted - held)
    if missing:
        sys.exit(f"web_font.py: {args.source} has no letter for "
                 + ", ".join(f"U+{c:04X} {chr(c)!r}" for c in missing)
                 + f", which {what} draws in its {args.name} face")


def write_language_cuts(options, args, held, described):
    """The other languages' letters beyond the described ones, a cut and a rule per script."""
    added = set()
    for path in args.language:
        added |= {ord(c) for c in face_letters(path, args.name) if c.isprintable()}
    added -= described
    check_held(held, added, args, "another language of the page")
    by_script = {}
    for letter in added:
        by_script.setdefault(script_of(letter), set()).add(letter)
    stem = args.target[:-len(".woff2")] if args.target.endswith(".woff2") else args.target
    folder = os.path.basename(os.path.dirname(os.path.abspath(args.target)))
    rules = []
    for script, letters in sorted(by_script.items()):
        target = f"{stem}.{script}.woff2"
        cut(options, args.source, letters, target)
        url = f"{folder}/{os.path.basename(target)}"
        rules.append(f"@font-face {{ {args.rule} src: url(\"{url}\") format(\"woff2\"); "
                     f"unicode-range: {unicode_range(letters)}; }}\n")
    with open(args.css, "w", encoding="utf-8") as f:
        f.write("".join(rules))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("letters")
    parser.add_argument("name")
    parser.add_argument("--page", action="append", default=[])
    parser.add_argument("--text", action="append", default=[])
    parser.add_argument("--language", action="append", default=[])
    parser.add_argument("--css")
    parser.add_argument("--rule", default="")
    args = parser.parse_args()
    if args.language and not args.css:
        parser.error("--language needs --css")

    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.flavor = "woff2"
    options.drop_tables += ["FFTM"]  # the font editor's time stamps
    held = set(subset.load_font(args.source, options).getBestCmap())
    wanted = letters_of(args)
    check_held(held, wanted, args, "the page")
    cut(options, args.source, wanted, args.target)
    if args.css:
        write_language_cuts(options, args, held, wanted)


if __name__ == "__main__":
    main()
