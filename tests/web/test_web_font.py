#!/usr/bin/python3
"""web_font.py, which cuts the page's faces to the letters the page draws: the face it writes
holds exactly the letters asked for (from the letters file, a page's text and the scripts'
words), and a letter the face lacks fails it, naming the letter and the face. With other
languages' letters, the face stays the described letters' and each script's letters beyond
them go to a cut of their own, named in a rule whose unicode-range is exactly its letters.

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

    # Other languages: Cyrillic, Latin with diacritics, and marks every script shares, beyond the
    # described "Kuca 1" and the page's "Jež"; "a" and "K", which the face has, are in no cut.
    cyrillic = os.path.join(work, "sr.txt")
    with open(cyrillic, "w", encoding="utf-8") as f:
        f.write("regular Кућа 1 „a“\n")
    latin = os.path.join(work, "sr@latin.txt")
    with open(latin, "w", encoding="utf-8") as f:
        f.write("regular Kuća „a“ K\n")
    out = os.path.join(work, "fonts", "face.woff2")
    os.makedirs(os.path.dirname(out))
    rules = os.path.join(work, "rules.css")
    run = subprocess.run(["/usr/bin/python3", WEB_FONT, FACE, out, letters, "regular", "--page",
                          page, "--language", cyrillic, "--language", latin, "--css", rules,
                          "--rule", 'font-family: "Arial";'],
                         capture_output=True, text=True, encoding="utf-8", errors="replace")
    check("languages: written", (run.returncode, run.stderr), (0, ""))
    held = lambda path: set(chr(c) for c in TTFont(path).getBestCmap())  # noqa: E731
    check("languages: the described letters' face unchanged", held(out), set("Kuca 1Jež"))
    cuts = {"cyrillic": set("Кућа"), "latin": set("ć"), "common": set("„“")}
    for script, its_letters in cuts.items():
        check(f"languages: the {script} cut", held(out.replace(".woff2", f".{script}.woff2")),
              its_letters)
    with open(rules, encoding="utf-8") as f:
        written = f.read().splitlines()
    ranges = {line.split('url("fonts/face.')[1].split(".")[0]:
              line.split("unicode-range: ")[1].rstrip(" };") for line in written}
    check("languages: each cut's range its letters", ranges,
          {"common": "U+201C, U+201E", "cyrillic": "U+41A, U+430, U+443, U+45B", "latin": "U+107"})
    check("languages: each rule the face's own", all(line.startswith('@font-face { font-family: "Arial";')
                                                     for line in written), True)
    with open(cyrillic, "w", encoding="utf-8") as f:
        f.write("regular 一\n")
    run = subprocess.run(["/usr/bin/python3", WEB_FONT, FACE, out, letters, "regular",
                          "--language", cyrillic, "--css", rules],
                         capture_output=True, text=True, encoding="utf-8", errors="replace")
    check("languages: a letter the face lacks fails", (run.returncode != 0, "U+4E00" in run.stderr),
          (True, True))
finally:
    shutil.rmtree(work, ignore_errors=True)

tally.finish()
