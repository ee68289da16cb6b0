#!/usr/bin/python3
"""The catalogues against the game: the committed template holds exactly the texts the game
has now, each language of po/LINGUAS translates every one of them and no other, and msgfmt
--check passes on each.

Usage: check_catalogues.py GAME_TEXTS DESKTOP_FILE METAINFO_FILE SOURCE_DIR WORK_DIR
"""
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
