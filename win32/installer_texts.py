#!/usr/bin/python3
"""Writes the installer's own texts in each language it offers, as NSIS language strings, from
the game's compiled catalogues: the game's name, which heads every page of the installer.

Usage: installer_texts.py OUT.nsh GAME [LANGUAGE=CATALOGUE.mo]...
  GAME      the game's name as described, the text the catalogues translate
  LANGUAGE  a catalogue's language, by gettext's name (sr, sr@latin, en)
The described texts are the installer's Serbian in Latin letters; a catalogue of Serbian in
Latin letters, where one is given, stands in their place, its letters the whole alphabet's.
"""
import gettext
import sys

# NSIS's name of each language the installer offers (MUI_LANGUAGE), by gettext's.
NSIS_LANGUAGES = {"": "SERBIANLATIN", "sr@latin": "SERBIANLATIN", "sr": "SERBIAN",
                  "en": "ENGLISH"}


def nsis_string(text):
    """A text as an NSIS string in double quotes: $ and " escaped as NSIS reads them."""
    return '"' + text.replace("$", "$$").replace('"', '$\\"') + '"'


def main():
    out, game, *catalogues = sys.argv[1:]
    texts = {"": {"GAME_NAME": game}}
    for argument in catalogues:
        language, path = argument.split("=", 1)
        if language not in NSIS_LANGUAGES:
            sys.exit(f"installer_texts.py: the installer has no language for {language!r}")
        with open(path, "rb") as f:
            catalogue = gettext.GNUTranslations(f)
        texts[language] = {"GAME_NAME": catalogue.gettext(game)}
    lines = ["; Written by the build from the game's catalogues: do not edit.\n"]
    written = {}
    for language, strings in texts.items():
        written[NSIS_LANGUAGES[language]] = strings  # sr@latin, after the described, wins
    for nsis, strings in written.items():
        for name, text in strings.items():
            lines.append(f"LangString {name} ${{LANG_{nsis}}} {nsis_string(text)}\n")
    with open(out, "w", encoding="utf-8-sig") as f:  # makensis reads UTF-8 by its mark
        f.write("".join(lines))


if __name__ == "__main__":
    main()
