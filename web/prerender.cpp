// Writes the main window's client area as HTML, for the page to show before the program has
// loaded: the same HTML the program would write at start; or, with "title", the window's
// caption, which the program would make the page's title; or, with "manifest", the app
// manifest's words in a language the game ships (by gettext's name), as JSON: its BCP 47 tag
// and the game's name and short name given in the described texts, translated;
// or, with "media", the media queries of the page's style, a word and its query to a line.
// Usage: node prerender.js [title | manifest LANGUAGE NAME SHORT_NAME | media] > FILE
#include "catalogue.h"
#include "embedded_catalogues.h"
#include "forms.h"
#include "language.h"
#include "page_html.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// A text as a JSON string.
std::string json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

int manifest(std::string_view language, std::string_view name, std::string_view shortName) {
    auto catalogue = puzzle::Catalogue::fromMo(puzzle::embeddedCatalogue(language));
    if (!catalogue)
        return 1;
    puzzle::useLanguage(language, std::move(*catalogue));
    std::printf("{\"lang\": %s, \"name\": %s, \"short_name\": %s}\n",
                json(puzzle::languageTag(language)).c_str(), json(puzzle::tr(name)).c_str(),
                json(puzzle::tr(shortName)).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == "manifest")
        return manifest(argv[2], argv[3], argv[4]);
    const forms::Form& form = forms::mainForm();
    if (!forms::problems(form).empty())
        return 1; // the program itself reports them when the page loads
    if (argc > 1 && std::string_view(argv[1]) == "title") {
        std::printf("%s\n", web::escapedText(form.caption).c_str());
        return 0;
    }
    if (argc > 1 && std::string_view(argv[1]) == "media") {
        for (const auto& [word, query] : web::styleMedia(form))
            std::printf("%s %s\n", word.c_str(), query.c_str());
        return 0;
    }
    // A whole line: the run-time writes its output out at each line end.
    std::printf("%s\n", web::formHtml(form, form.name).c_str());
    return 0;
}
