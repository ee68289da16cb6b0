#!/usr/bin/python3
r"""Writes a web font from a TrueType face: cut down to the letters the page draws in it, with
kerning, without the face's hinting instructions (three fifths of the file), as WOFF2.

Usage: web_font.py FACE.ttf OUT.woff2 LETTERS NAME [--page PAGE.html] [--text TEXT]...
  LETTERS  what the program draws in each face, one face a line: its name, a space, its letters
           (as the build's letters tool writes it)
  NAME     the line of LETTERS this face draws
  --page   a page whose text, outside its title, scripts and styles, is drawn in this face too
  --text   more letters the page's scripts draw in this face, in ASCII with \uXXXX escapes
A letter the face lacks fails the build: the browser would draw it in another face.

A face with no instructions at all is one FreeType hands to its auto-hinter whenever hinting is
on, as in WebKitGTK: that hinter moves stems onto the pixel grid and widens the advances, so
text of 11 to 13 px comes out up to 9 % wider than the face's metrics and runs out of its
label. A face with a control-value program goes to the TrueType interpreter instead; the
one-instruction program written here turns grid-fitting off, so the outlines stay as drawn and
each advance is only rounded to a whole pixel. Browsers that do not hint web fonts ignore it."""
import argparse
import codecs
import html.parser
import sys

from fontTools import subset
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

# PUSHB[1] 1 1, INSTCTRL: selector 1 (grid-fitting) set to 1 (inhibited).
NO_GRID_FITTING = bytes([0xB1, 0x01, 0x01, 0x8E])


class PageText(html.parser.HTMLParser):
    """The text a page shows: everything between its tags but its title, scripts and styles."""

    HIDDEN = {"title", "script", "style"}

    def __init__(self):
        super().__init__()
        self.text = []
        self.inside = []

    def handle_starttag(self, tag, attrs):
        if tag in self.HIDDEN:
            self.inside.append(tag)

    def handle_endtag(self, tag):
        if self.inside and self.inside[-1] == tag:
            self.inside.pop()

    def handle_data(self, data):
        if not self.inside:
            self.text.append(data)


def letters_of(args):
    with open(args.letters, encoding="utf-8") as f:
        lines = dict(line.rstrip("\n").split(" ", 1) for line in f if " " in line)
    if args.name not in lines:
        sys.exit(f"web_font.py: {args.letters} names no face {args.name!r}")
    text = lines[args.name] + "".join(codecs.decode(t, "unicode_escape") for t in args.text)
    for page in args.page:
        reader = PageText()
        with open(page, encoding="utf-8") as f:
            reader.feed(f.read())
        text += "".join(reader.text)
    return {ord(c) for c in text if c.isprintable()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("letters")
    parser.add_argument("name")
    parser.add_argument("--page", action="append", default=[])
    parser.add_argument("--text", action="append", default=[])
    args = parser.parse_args()

    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.flavor = "woff2"
    options.drop_tables += ["FFTM"]  # the font editor's time stamps
    face = subset.load_font(args.source, options)
    wanted = letters_of(args)
    missing = sorted(wanted - set(face.getBestCmap()))
    if missing:
        sys.exit(f"web_font.py: {args.source} has no letter for "
                 + ", ".join(f"U+{c:04X} {chr(c)!r}" for c in missing)
                 + f", which the page draws in its {args.name} face")
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=wanted)
    cutter.subset(face)
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromBytecode(NO_GRID_FITTING)
    face["prep"] = prep
    face["maxp"].maxStackElements = max(face["maxp"].maxStackElements, 2)
    subset.save_font(face, args.target, options)


if __name__ == "__main__":
    main()
