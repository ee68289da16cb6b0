"""The described game as the Python tests know it: tests/described.json, written from the
game's description and not from its code."""
import json
import os

facts = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                    "described.json")))
suffixes = [row["suffix"] for row in facts["categories"]]
cells = [f"CMB_{house}_{suffix}" for house in range(1, 6) for suffix in suffixes]


def entries(suffix):
    """A category's six entries, the blank one last."""
    return next(row["entries"] for row in facts["categories"] if row["suffix"] == suffix)


def heading(suffix):
    return next(row["heading"] for row in facts["categories"] if row["suffix"] == suffix)


def solution(cell):
    """The solution word of a list, by its name."""
    _, house, suffix = cell.split("_")
    return facts["solution"][int(house) - 1][suffix]


def message(key, line_break="\r"):
    """A message of the game ("title", "right", "wrongAttemptsLeft", "wrongAllUsed",
    "instructions"), its carriage returns shown as line_break."""
    return facts["messages"][key].replace("\r", line_break)


def check_caption(attempts):
    return facts["checkCaption"].replace("%1", str(attempts))


def form(name):
    return next(f for f in facts["forms"] if f["name"] == name)


def controls(form_name):
    return form(form_name)["controls"]


def control(form_name, name):
    return next(c for c in controls(form_name) if c["name"] == name)


def tab_order(form_name):
    return form(form_name)["tabOrder"]


def pixels(twips, dpi=96):
    """Pixels for a length in twips at dpi dots per inch (96: device-independent ones), rounded
    to the nearest and halves away from zero, as Windows' MulDiv rounds."""
    magnitude = (2 * abs(twips) * dpi + 1440) // 2880
    return magnitude if twips >= 0 else -magnitude


def place(c, dpi=96):
    """A control's place in pixels, relative to its parent: left, top, width, height."""
    return [pixels(t, dpi) for t in c["place"]]


def house_pixels():
    """How many pixels of a house picture are in the house's colour."""
    return facts["housePicture"]["housePixels"]


def without_access_mark(caption):
    """A caption as shown: the "&" that marks its access key left out."""
    return caption.replace("&", "")


# X's names of the keys of Serbian's letters beyond ASCII, in Cyrillic and in Latin.
KEYSYMS = dict(zip(
    "абвгдђежзијклљмнњопрстћуфхцчџшčćđšž",
    "Cyrillic_a Cyrillic_be Cyrillic_ve Cyrillic_ghe Cyrillic_de Serbian_dje Cyrillic_ie "
    "Cyrillic_zhe Cyrillic_ze Cyrillic_i Cyrillic_je Cyrillic_ka Cyrillic_el Cyrillic_lje "
    "Cyrillic_em Cyrillic_en Cyrillic_nje Cyrillic_o Cyrillic_pe Cyrillic_er Cyrillic_es "
    "Cyrillic_te Serbian_tshe Cyrillic_u Cyrillic_ef Cyrillic_ha Cyrillic_tse Cyrillic_che "
    "Cyrillic_dzhe Cyrillic_sha ccaron cacute dstroke scaron zcaron".split()))


def access_key(caption):
    """The letter a caption marks with "&", as X names its key: an ASCII letter in lower case
    (ASCII's, whatever the locale: Turkish lowers "I" to a dotless letter), a Serbian letter by
    its key's name (Cyrillic_u), which the keyboard layout it is typed on has."""
    letter = caption.replace("&&", "").split("&", 1)[1][0]
    if letter.isascii():
        return letter.translate(str.maketrans("ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                              "abcdefghijklmnopqrstuvwxyz"))
    return KEYSYMS[letter.lower()]


class Translated:
    """The described texts in a language, from its compiled catalogue (a .mo file), read with
    Python's own reader of them: each text its translation, the text itself where it has none.
    A caption whose translation marks no access key gets the described key after it, " (&K)",
    as the game shows it, so that the key still works."""

    def __init__(self, path):
        import gettext
        with open(path, "rb") as f:
            self.catalogue = gettext.GNUTranslations(f)

    def __call__(self, text):
        translated = self.lookup(text)
        marked = text.replace("&&", "").find("&")
        if marked >= 0 and "&" not in translated.replace("&&", ""):
            translated += f" (&{text.replace('&&', '')[marked + 1]})"
        return translated

    def lookup(self, text):
        """The translation of a text; where the catalogue holds it with a number of the game's
        left for the game to put in ("Imate ukupno %s pokusaja"), with that number put in."""
        if not text:
            return text
        found = self.catalogue.gettext(text)
        if found != text:
            return found
        import re
        for number in re.finditer(r"-?\d+", text):
            msgid = text[:number.start()] + "%s" + text[number.end():]
            found = self.catalogue.gettext(msgid)
            if found != msgid:
                return found.replace("%s", number.group(), 1)
        return text

    def message(self, text):
        """A message, each of its lines translated on its own, as the catalogues hold them."""
        return "\r".join(self(line) for line in text.split("\r"))

    def caption_start(self, start):
        """A title that starts with the game's name and says its maker: "NAME (by "."""
        name = start.split(" (by ")[0]
        before, between, _ = self("%s (by %s)").split("%s")
        return before + self(name) + between


def _main(arguments):
    """For the shell tests: prints one described fact, a value a line.
        described.py tab-order FORM          the names in tab order
        described.py caption FORM NAME       a control's caption
        described.py access FORM NAME        the key that presses a button, as xdotool names
                                             it: Alt and its caption's marked letter
        described.py place FORM NAME [DPI]   its place in pixels: left top width height
        described.py client FORM [DPI]       a form's client area in pixels: width height
        described.py message KEY             a message, its lines one a line
        described.py entries SUFFIX          a category's entries
        described.py solution CELL           a list's solution word
        described.py form-caption FORM       a form's caption, or the start of it
        described.py check-caption COUNT     the check button's caption with COUNT attempts
        described.py attempts                the attempts a round has
        described.py colour WORD             a colour entry's house colour, as #RRGGBB
        described.py house-pixels            how many pixels of a house picture are its colour
    Pixels are at 96 dots per inch unless DPI is given. Where DEVARARI_CATALOGUE names a
    language's compiled catalogue, the texts (captions, messages, entries, words) are that
    language's, and colour takes the word in it."""
    what, *rest = arguments
    catalogue = os.environ.get("DEVARARI_CATALOGUE")
    tr = Translated(catalogue) if catalogue else None
    if what == "tab-order":
        lines = tab_order(rest[0])
    elif what == "caption":
        lines = [control(rest[0], rest[1])["caption"]]
    elif what == "access":
        caption = control(rest[0], rest[1])["caption"]
        caption = tr(caption) if tr else caption
        lines = [f"alt+{access_key(caption)}"]
    elif what == "place":
        lines = [" ".join(str(v) for v in place(control(rest[0], rest[1]), *map(int, rest[2:])))]
    elif what == "client":
        lines = [" ".join(str(pixels(t, *map(int, rest[1:]))) for t in form(rest[0])["client"])]
    elif what == "message":
        lines = message(rest[0]).split("\r")
    elif what == "entries":
        lines = entries(rest[0])
    elif what == "solution":
        lines = [solution(rest[0])]
    elif what == "form-caption":
        f = form(rest[0])
        lines = [f.get("caption", f.get("captionStart"))]
    elif what == "check-caption":
        lines = [check_caption(rest[0])]
    elif what == "attempts":
        lines = [str(facts["attempts"])]
    elif what == "colour":
        words = {tr(w) if tr else w: c for w, c in facts["colours"].items()}
        lines = [words[rest[0]]]
    elif what == "house-pixels":
        lines = [str(house_pixels())]
    else:
        raise SystemExit(_main.__doc__)
    if tr and what in ("caption", "message", "entries", "solution"):
        lines = [tr(line) for line in lines] if what != "message" else \
            tr.message(message(rest[0])).split("\r")
    elif tr and what == "form-caption":
        f = form(rest[0])
        lines = [tr(f["caption"]) if "caption" in f else tr.caption_start(f["captionStart"])]
    elif tr and what == "check-caption":
        lines = [tr(facts["checkCaption"].replace("%1", "%s")).replace("%s", rest[0])]
    print("\n".join(lines))


if __name__ == "__main__":
    import sys
    try:
        _main(sys.argv[1:])
        sys.stdout.flush()
    except BrokenPipeError:
        # The reader took what it wanted and went (head -n 1, say): that is no failure of ours.
        # What is still buffered goes nowhere, so that the flush at exit cannot fail either.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
