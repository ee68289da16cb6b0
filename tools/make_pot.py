#!/usr/bin/python3
"""Writes the catalogue template po/devarariduri.pot from the game's own texts.

The texts come from three places: every text the core looks up (printed by the game_texts
tool), the configured desktop entry and AppStream metainfo (read by xgettext's own rules), and
each N_("...") in the files po/POTFILES lists. Also a module: read_po() parses a catalogue.

Usage: make_pot.py GAME_TEXTS DESKTOP_FILE METAINFO_FILE SOURCE_DIR OUT_FILE
"""
import os
import re
import subprocess
import sys

ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}


def unescape(text):
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def escape(text):
    out = text.replace("\\", "\\\\").replace('"', '\\"')
    return out.replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


def read_po(text):
    """The entries of a .po or .pot text, each a dict of msgctxt, msgid and msgstr (None where
    absent) and its flags; entries are separated by blank lines, and obsolete (#~) ones are left
    out."""
    entries = []
    for block in re.split(r"\n\s*\n", text):
        entry, field = {"flags": set(), "msgctxt": None, "msgid": None, "msgstr": None}, None
        for line in block.splitlines():
            line = line.strip()
            if line.startswith("#,"):
                entry["flags"].update(f.strip() for f in line[2:].split(","))
            elif line.startswith('"') and field:
                entry[field] += unescape(line[1:-1])
            elif line and not line.startswith("#"):
                field, _, rest = line.partition(" ")
                entry[field] = unescape(rest.strip()[1:-1])
        if entry["msgid"] is not None:
            entries.append(entry)
    return entries


def add(texts, msgid, where):
    if msgid not in texts:
        texts[msgid] = []
    if where not in texts[msgid]:
        texts[msgid].append(where)


def marked_texts(path):
    """Every N_("...") of a file, in order; a text written as literals side by side, as C++
    joins them, whole."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    literal = r'"(?:[^"\\]|\\.)*"'
    return ["".join(unescape(part[1:-1]) for part in re.findall(literal, m))
            for m in re.findall(r'N_\(((?:\s*' + literal + r')+)\s*\)', source)]


def template(texts):
    out = ['# The texts of the game, to translate: copy this file to po/LANGUAGE.po.',
           'msgid ""', 'msgstr ""',
           '"Project-Id-Version: devarariduri\\n"', '"MIME-Version: 1.0\\n"',
           '"Content-Type: text/plain; charset=UTF-8\\n"',
           '"Content-Transfer-Encoding: 8bit\\n"', '']
    for msgid, places in texts.items():
        out.append("#: " + " ".join(places))
        if "%s" in msgid:
            out.append("#, c-format")
        elif "%" in msgid:
            out.append("#, no-c-format")
        out.append('msgid "%s"' % escape(msgid))
        out.append('msgstr ""')
        out.append("")
    return "\n".join(out)


def main(game_texts, desktop, metainfo, source_dir, out_file):
    texts = {}
    core = subprocess.run([game_texts], check=True, capture_output=True, text=True,
                          encoding="utf-8").stdout
    for line in core.splitlines():
        add(texts, unescape(line), "core")
    env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
    for path, where in ((desktop, "install/DevarariDuri.desktop.in"),
                        (metainfo, "install/DevarariDuri.metainfo.xml.in")):
        found = subprocess.run(["xgettext", "--omit-header", "--from-code=UTF-8", "-o", "-",
                                path], check=True, capture_output=True, text=True,
                               encoding="utf-8", env=env).stdout
        for entry in read_po(found):
            add(texts, entry["msgid"], where)
    with open(os.path.join(source_dir, "po", "POTFILES"), encoding="utf-8") as f:
        listed = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    for name in listed:
        for msgid in marked_texts(os.path.join(source_dir, name)):
            add(texts, msgid, name)
    with open(out_file, "w", encoding="utf-8", newline="\n") as f:
        f.write(template(texts))


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
