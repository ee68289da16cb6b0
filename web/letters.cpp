// Writes the letters each of the page's web fonts draws, so that the build cuts every face down
// to them: one line a face ("regular", "bold", "narrow"), its name, a space and its letters,
// each once, in UTF-8. They come from what the program shows in the browser: both forms'
// captions and list entries in their controls' fonts, the lists' captions for a finger in the
// window's, the attempts count and the check button's caption for any count, the message texts
// in the message box's regular face, and the dialogs' and message boxes' titles in the bold face
// of their title bars.
// With a language the game ships (by gettext's name), the letters of that language's texts.
// Usage: node letters.js [LANGUAGE] > FILE
#include "catalogue.h"
#include "embedded_catalogues.h"
#include "forms.h"
#include "game.h"
#include "language.h"
#include "page_texts.h"
#include "puzzle_data.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

using Letters = std::set<std::string>; // each letter as its UTF-8 bytes

// A face as page.css serves it: Arial in its two weights and Arial Narrow; other faces are left
// to the browser.
const char* faceOf(const forms::Font& font) {
    if (font.face == "Arial Narrow")
        return "narrow";
    if (font.face == "Arial")
        return font.bold ? "bold" : "regular";
    return nullptr;
}

void add(Letters& letters, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        while (at + length < text.size() && (text[at + length] & 0xC0) == 0x80)
            ++length;
        const std::string_view letter = text.substr(at, length);
        if (static_cast<unsigned char>(letter[0]) >= 0x20) // line breaks are not drawn
            letters.emplace(letter);
        at += length;
    }
}

// A button's caption as drawn: the access key's "&" marks the letter after it and is not drawn.
std::string withoutAccessKey(std::string_view caption) {
    std::string drawn;
    for (std::size_t at = 0; at < caption.size(); ++at) {
        if (caption[at] == '&' && at + 1 < caption.size())
            ++at; // "&&" leaves one "&"
        drawn += caption[at];
    }
    return drawn;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        auto catalogue = puzzle::Catalogue::fromMo(puzzle::embeddedCatalogue(argv[1]));
        if (!catalogue)
            return 1;
        puzzle::useLanguage(argv[1], std::move(*catalogue));
    }
    std::map<std::string, Letters> faces{{"regular", {}}, {"bold", {}}, {"narrow", {}}};
    for (const forms::Form* form : {&forms::mainForm(), &forms::aboutForm()}) {
        for (const forms::Control& c : form->controls) {
            const char* face = faceOf(c.font ? *c.font : form->font);
            if (!face)
                continue;
            Letters& letters = faces[face];
            add(letters, c.kind == forms::Kind::Button ? withoutAccessKey(c.caption) : c.caption);
            if (c.entries)
                for (std::string_view entry : puzzle::info(*c.entries).entries)
                    add(letters, entry);
            // A list's caption where the window is arranged for a finger, in the window's face.
            if (const char* windowFace = faceOf(form->font))
                add(faces[windowFace], c.touchCaption);
            // The attempts count and the check button's caption show any count, below zero too.
            if (c.name == puzzle::attemptsLabel)
                add(letters, "-0123456789");
            if (c.name == puzzle::checkButton)
                add(letters, withoutAccessKey(puzzle::checkCaption("-0123456789")));
        }
        if (form->window == forms::Window::Dialog)
            add(faces["bold"], form->caption);
    }
    add(faces["bold"], puzzle::tr(puzzle::messageTitle));
    for (const std::string& text : puzzle::messageTexts())
        add(faces["regular"], text);
    // The page's own words in another language (in the described texts, the page's text).
    if (argc > 1)
        for (const std::string_view text : web::pageTexts)
            add(faces["regular"], puzzle::tr(text));

    for (const auto& [face, letters] : faces) {
        std::string line = face + " ";
        for (const std::string& letter : letters)
            line += letter;
        // A whole line: the run-time writes its output out at each line end.
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
