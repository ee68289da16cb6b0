#!/usr/bin/python3
"""Turns the staged page into the served site: every file whose name need not stay gets a hash
of its content in its name, so a server may let browsers keep it for a year; the files that
name them are rewritten to the new names; the service worker gets its build's description (its
files, the hashes it checks them by, and a store named after their contents); and every file that compresses is written beside itself in brotli
and gzip, for a server to send as it is.

Usage: publish_site.py STAGE SITE [--not-stored PATH...] [--picture-as NAME=PATH...] [@FILE]
  STAGE  the page as the build writes it, with plain names
  SITE   the folder to serve; it is written anew
  --not-stored PATH  a file served but not kept by the worker for offline play (a pattern with
                     * matches every staged file it fits)
  --picture-as NAME=PATH  the program's picture NAME is served as the staged PATH (a picture
                          the build wrote in another format)
  @FILE  the arguments in FILE, one a line (the build writes its own into publish.args)
"""
import argparse
import fnmatch
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

import brotli

# Names that pages, browsers and servers ask for as they are: the page, its service worker and
# the app manifest. Documents keep their names too, for people to find them.
STABLE = {"index.html", "service-worker.js", "manifest.webmanifest"}
DOCUMENT_SUFFIXES = (".txt",)
# Files whose text may name other files.
TEXT_SUFFIXES = (".html", ".js", ".css", ".webmanifest", ".json", ".svg", ".txt")
# Files a server should send compressed; the others are compressed already.
COMPRESSIBLE_SUFFIXES = TEXT_SUFFIXES + (".wasm", ".bmp", ".ico", ".mo")
HASH_LENGTH = 10
WORKER = "service-worker.js"
PAGE_SCRIPT = "page.js"
# The page's own scripts and style, and the page's script written into it, go out without their
# comments and indents: they are for whoever reads the source, and the first visit's every byte
# counts. The server's policy knows the page's script by the hash of what is served.
LEAN = {"index.html", "page.js", "start.js", WORKER, "page.css"}


def lean_script(text):
    """A script without its comment lines and indents (no script of the page's has a literal
    that spans lines)."""
    lines = (line.strip() for line in text.split("\n"))
    return "\n".join(line for line in lines if line and not line.startswith("//"))


def lean(path, text):
    if path.endswith(".js"):
        return lean_script(text) + "\n"
    if path.endswith(".css"):
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
        return "\n".join(line.strip() for line in text.split("\n") if line.strip()) + "\n"
    return re.sub(r"(?s)(<script>)(.*?)(</script>)",
                  lambda m: m.group(1) + "\n" + lean_script(m.group(2)) + "\n" + m.group(3), text)
# The scripts that find files by their staged names, in a table of served names written into
# them, and the files each finds so: the page's script the program's pictures, the script of the
# other languages their files.
BY_NAME = {PAGE_SCRIPT: ("pictures/",), "languages.js": ("languages/", "fonts.css")}


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:HASH_LENGTH]


def hashed_name(path, data):
    folder, name = os.path.split(path)
    stem, dot, suffix = name.rpartition(".")
    renamed = f"{stem}.{content_hash(data)}.{suffix}" if dot else f"{name}.{content_hash(data)}"
    return f"{folder}/{renamed}" if folder else renamed


def mention(path):
    """A file's path where another file names it: not part of a longer name."""
    return re.compile(r"(?<![\w.-])" + re.escape(path) + r"(?![\w.-])")


def staged_files(stage):
    found = {}
    for folder, _, names in os.walk(stage):
        for name in names:
            full = os.path.join(folder, name)
            path = os.path.relpath(full, stage).replace(os.sep, "/")
            with open(full, "rb") as f:
                found[path] = f.read()
    return found


def keeps_name(path):
    return path in STABLE or path.endswith(DOCUMENT_SUFFIXES)


def rename_all(files, pictures_as=None):
    """The files under their served names, with every mention of a renamed file rewritten.
    A file is renamed after the files it names, since their names are part of its content.
    pictures_as: the program's picture names that are served as another staged file; a mention
    of such a name is rewritten to that file's served name."""
    pictures_as = pictures_as or {}
    renamable = sorted(p for p in files if not keeps_name(p))
    mentionable = renamable + sorted(pictures_as)
    staged = {p: pictures_as.get(p, p) for p in mentionable}  # what a mention stands for
    patterns = {p: mention(p) for p in mentionable}
    text = {p: files[p].decode("utf-8") for p in files if p.endswith(TEXT_SUFFIXES)}
    names = {p: [q for q in mentionable if staged[q] != p and patterns[q].search(text[p])]
             for p in text}
    served = {}  # staged path: served path

    def rewritten(path):
        if path not in text:
            return files[path]
        content = text[path]
        for named in names[path]:
            content = patterns[named].sub(served[staged[named]], content)
        if path in BY_NAME:
            # The program names its pictures as they are staged, and a language's files are
            # found by the language's name: the scripts find them here.
            table = {p: served[staged[p]] for p in mentionable if p.startswith(BY_NAME[path])}
            content = content.replace("/*@SERVED_AS@*/", json.dumps(table, indent=4)[1:-1].strip())
        if path in LEAN:
            content = lean(path, content)
        return content.encode("utf-8")

    out = {}
    pending = list(renamable)
    while pending:
        ready = [p for p in pending if all(staged[n] in served for n in names.get(p, []))
                 and (p not in BY_NAME or all(q in served for q in renamable
                                              if q.startswith(BY_NAME[p])))]
        if not ready:
            sys.exit(f"publish_site: these files name each other: {', '.join(pending)}")
        for path in ready:
            data = rewritten(path)
            served[path] = hashed_name(path, data)
            out[served[path]] = data
            pending.remove(path)
    for path in files:
        if keeps_name(path) and path != WORKER:
            out[path] = rewritten(path)
    return out, served


def worker(template, site_files, not_stored):
    """The service worker with its build's description: the files it stores, the hashes of
    those that keep their names (the others' are in their names), and a store named after the
    contents of them all."""
    stored = sorted(p for p in site_files if p not in not_stored and p != WORKER)
    # The page is kept as the folder's address, the one the player opens.
    url = lambda p: "./" if p == "index.html" else p  # noqa: E731
    digest = hashlib.sha256()
    for path in stored:
        digest.update(path.encode("utf-8") + b"\0" + site_files[path] + b"\0")
    build = {"store": "devarariduri-" + digest.hexdigest()[:HASH_LENGTH],
             "files": [url(p) for p in stored],
             "fresh": {url(p): content_hash(site_files[p]) for p in stored if keeps_name(p)}}
    return lean(WORKER, template.replace("/*@BUILD@*/", json.dumps(build, separators=(",", ":")))
                ).encode("utf-8")


def write(site, files):
    for path, data in files.items():
        full = os.path.join(site, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        if path.endswith(COMPRESSIBLE_SUFFIXES):
            # Only where it saves: a server sends the file itself otherwise.
            for suffix, packed in ((".br", brotli.compress(data, quality=11)),
                                   (".gz", gzip.compress(data, 9, mtime=0))):
                if len(packed) < len(data):
                    with open(full + suffix, "wb") as f:
                        f.write(packed)


def main():
    parser = argparse.ArgumentParser(fromfile_prefix_chars="@")
    parser.add_argument("stage")
    parser.add_argument("site")
    parser.add_argument("--not-stored", nargs="*", default=[])
    parser.add_argument("--picture-as", nargs="*", default=[])
    args = parser.parse_args()

    files = staged_files(args.stage)
    pictures_as = dict(item.split("=", 1) for item in args.picture_as)
    for name, path in pictures_as.items():
        if path not in files:
            sys.exit(f"publish_site: {name} is to be served as {path}, which is not staged")
    for name in pictures_as:
        files.pop(name, None)  # a copy left in the stage by an earlier build
    site_files, served = rename_all(files, pictures_as)
    not_stored = {served.get(p, p) for p in files
                  if any(fnmatch.fnmatchcase(p, pattern) for pattern in args.not_stored)}
    site_files[WORKER] = worker(files[WORKER].decode("utf-8"), site_files, not_stored)

    # Written beside the old site and put in its place, so no old file stays behind.
    fresh_site = args.site.rstrip("/") + ".new"
    shutil.rmtree(fresh_site, ignore_errors=True)
    write(fresh_site, site_files)
    shutil.rmtree(args.site, ignore_errors=True)
    os.rename(fresh_site, args.site)


if __name__ == "__main__":
    main()
