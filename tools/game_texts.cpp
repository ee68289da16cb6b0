// Prints every text the game's core shows a player, one msgid to a line with C escapes, in the
// order the windows and messages first look them up: the catalogue template is made from it.
#include "forms.h"
#include "game.h"
#include "language.h"
#include "puzzle_data.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Every text looked up, once each, in the order first looked up.
std::vector<std::string> texts;

void record(std::string_view msgid) {
    if (std::find(texts.begin(), texts.end(), msgid) == texts.end())
        texts.emplace_back(msgid);
}

} // namespace

int main() {
    puzzle::recordLookups(record);
    // A language of its own, so that every text is looked up afresh while recorded.
    puzzle::useLanguage("", {});
    forms::mainForm();
    forms::aboutForm();
    puzzle::colourPictures();
    puzzle::messageTexts();
    puzzle::checkCaption("0");
    // Texts the bindings show from the core's constants.
    puzzle::tr(puzzle::messageTitle);
    puzzle::tr(forms::noPictureName);
    puzzle::tr(puzzle::restartedWords);
    puzzle::recordLookups(nullptr);
    for (const std::string& text : texts)
        std::printf("%s\n", escaped(text).c_str());
    return 0;
}
