// Writes what the browser test checks the page against, as JSON: both forms as described
// (every control's kind, place in CSS pixels, tab stop, caption, names and font), the lists'
// entries, the solution and the messages' title. Usage: describe > description.json
#include "forms.h"
#include "game.h"
#include "puzzle_data.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

using forms::pixels;

std::string font(const forms::Font& f) {
    return "{\"face\": " + quoted(f.face) + ", \"size\": " + std::to_string(f.pixels()) +
           ", \"bold\": " + (f.bold ? "true" : "false") + "}";
}

void form(const forms::Form& f, bool last) {
    std::printf("{\"name\": %s, \"caption\": %s, \"width\": %d, \"height\": %d, \"controls\": [\n",
                quoted(f.name).c_str(), quoted(f.caption).c_str(), pixels(f.clientWidth),
                pixels(f.clientHeight));
    for (std::size_t i = 0; i < f.controls.size(); ++i) {
        const forms::Control& c = f.controls[i];
        std::printf("  {\"name\": %s, \"kind\": \"%s\", \"parent\": %s, \"left\": %d, \"top\": %d, "
                    "\"width\": %d, \"height\": %d, \"tabStop\": %d, \"visible\": %s, "
                    "\"caption\": %s, \"accessibleName\": %s, \"fit\": %d, "
                    "\"announcesPicture\": %s, \"border\": %s, \"toolTip\": %s, \"font\": %s}%s\n",
                    quoted(c.name).c_str(), forms::kindName(c.kind).data(),
                    quoted(c.parent).c_str(), pixels(c.left), pixels(c.top), pixels(c.width),
                    pixels(c.height), c.tabStop, c.visible ? "true" : "false",
                    quoted(c.caption).c_str(), quoted(c.accessibleName).c_str(), int(c.fit),
                    c.announcesPicture ? "true" : "false", c.border ? "true" : "false",
                    quoted(c.toolTip).c_str(), font(c.font.value_or(f.font)).c_str(),
                    i + 1 < f.controls.size() ? "," : "");
    }
    std::printf("]}%s\n", last ? "" : ",");
}

} // namespace

int main() {
    std::printf("{\"forms\": [\n");
    form(forms::mainForm(), false);
    form(forms::aboutForm(), true);
    std::printf("], \"entries\": {");
    for (std::size_t r = 0; r < puzzle::categories.size(); ++r) {
        const puzzle::CategoryInfo& row = puzzle::categories[r];
        std::printf("%s%s: [", r ? ", " : "", quoted(row.suffix).c_str());
        for (std::size_t e = 0; e < row.entries.size(); ++e)
            std::printf("%s%s", e ? ", " : "", quoted(row.entries[e]).c_str());
        std::printf("]");
    }
    std::printf("}, \"solution\": {");
    bool first = true;
    for (int house = 1; house <= puzzle::houseCount; ++house)
        for (const puzzle::CategoryInfo& row : puzzle::categories) {
            std::printf("%s%s: %s", first ? "" : ", ",
                        quoted(puzzle::cellName(house, row.category)).c_str(),
                        quoted(puzzle::solutionWord(house, row.category)).c_str());
            first = false;
        }
    std::printf("}, \"messageTitle\": %s, \"instructions\": %s, \"noPicture\": %s}\n",
                quoted(puzzle::messageTitle).c_str(), quoted(puzzle::instructionsText()).c_str(),
                quoted(forms::noPictureName).c_str());
    return 0;
}
