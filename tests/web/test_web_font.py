#!/usr/bin/python3
"""web_font.py, which cuts the page's faces to the letters the page draws: the face it writes
holds exactly the letters asked for (from the letters file, a page's text and the scripts'
words), and a letter the face lacks fails it, naming the letter and the face.

Usage: test_web_font.py FACE.ttf
"""
import os
import shutil
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

from web_session import Tally

WEB_FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                        "web_font.py")
FACE = sys.argv[1]

tally = Tally()
check = tally.check
work = tempfile.mkdtemp(prefix="devarari-font-")
try:
    letters = os.path.join(work, "letters.txt")
    with open(letters, "w", encoding="utf-8") as f:
        f.write("regular Kuca 1\nbold Zdravo\nwide 一\n")
    page = os.path.join(work, "page č.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write("<!doctype html><title>Qq</title><style>p{}</style><p>Jež<script>'W'</script></p>")

    # (what, the arguments after the letters file, the letters the font holds, or None where
    # it must fail, and a word its error names)
    cases = [
        ("one face's letters", ["bold"], set("Zdravo"), None),
        ("with the page's text and the scripts' words", ["regular", "--page", page, "--text", "OK",
                                                         "--text", "\\u00d7"],
         set("Kuca 1Jež") | set("OK×"), None),
        ("a letter the face lacks", ["wide"], None, "U+4E00"),
        ("a word of the scripts the face lacks", ["bold", "--text", "\\u4e00"], None, "U+4E00"),
        ("a face the letters file does not name", ["narrow"], None, "narrow"),
    ]
    for what, arguments, holds, error in cases:
        out = os.path.join(work, "out.woff2")
        if os.path.exists(out):
            os.remove(out)
        run = subprocess.run(["/usr/bin/python3", WEB_FONT, FACE, out, letters, *arguments],
                             capture_output=True, text=True, encoding="utf-8", errors="replace")
        if holds is None:
            check(f"{what}: fails", (run.returncode != 0, error in run.stderr, os.path.exists(out)),
                  (True, True, False))
        else:
            got = set(chr(c) for c in TTFont(out).getBestCmap()) if run.returncode == 0 else None
            check(f"{what}: the font's letters", got, holds)
            if run.returncode:
                print(run.stderr, file=sys.stderr)
finally:
    shutil.rmtree(work, ignore_errors=True)

tally.finish()
