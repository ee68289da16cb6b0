#!/usr/bin/python3
"""Writes a web font from a TrueType face: cut down to the printable ASCII the game's texts are
written in, with kerning, without the face's hinting instructions (three fifths of the file),
as WOFF2. Usage: web_font.py FACE.ttf OUT.woff2

A face with no instructions at all is one FreeType hands to its auto-hinter whenever hinting is
on, as in WebKitGTK: that hinter moves stems onto the pixel grid and widens the advances, so
text of 11 to 13 px comes out up to 9 % wider than the face's metrics and runs out of its
label. A face with a control-value program goes to the TrueType interpreter instead; the
one-instruction program written here turns grid-fitting off, so the outlines stay as drawn and
each advance is only rounded to a whole pixel. Browsers that do not hint web fonts ignore it."""
import sys

from fontTools import subset
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

# PUSHB[1] 1 1, INSTCTRL: selector 1 (grid-fitting) set to 1 (inhibited).
NO_GRID_FITTING = bytes([0xB1, 0x01, 0x01, 0x8E])


def main(source, target):
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.flavor = "woff2"
    options.drop_tables += ["FFTM"]  # the font editor's time stamps
    face = subset.load_font(source, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=range(0x20, 0x7F))
    cutter.subset(face)
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromBytecode(NO_GRID_FITTING)
    face["prep"] = prep
    face["maxp"].maxStackElements = max(face["maxp"].maxStackElements, 2)
    subset.save_font(face, target, options)


if __name__ == "__main__":
    main(*sys.argv[1:])
