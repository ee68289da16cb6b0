#!/usr/bin/python3
"""Writes the app manifest of a language the game ships, from the described one: the game's
name and short name and the manifest's language in it, and an installed game that starts in
it. It lies in languages/LANGUAGE/, so its addresses lead back to the site's folder.

Usage: language_manifest.py DESCRIBED.webmanifest WORDS.json OUT.webmanifest
  WORDS.json  {"lang": BCP 47 tag, "name": ..., "short_name": ...}, as prerender writes it
"""
import json
import sys

UP = "../../"  # from languages/LANGUAGE/ to the site's folder


def main():
    described, words, out = sys.argv[1:]
    with open(described, encoding="utf-8") as f:
        manifest = json.load(f)
    with open(words, encoding="utf-8") as f:
        manifest.update(json.load(f))
    manifest["start_url"] = f"{UP}?lang={manifest['lang']}"
    manifest["scope"] = UP
    for icon in manifest.get("icons", []):
        icon["src"] = UP + icon["src"]
    with open(out, "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=4)
        f.write("\n")


if __name__ == "__main__":
    main()
