// Writes the main window's client area as HTML, for the page to show before the program has
// loaded: the same HTML the program would write at start; or, with "title", the window's
// caption, which the program would make the page's title; or, with "manifest", the app
// manifest's words in a language the game ships (by gettext's name), as JSON: its BCP 47 tag
// and the game's name and short name given in the described texts, translated;
// or, with "media", the media queries of the page's style, a word and its query to a line;
// or, with "words", the page's own words in every language the game ships, as a JSON object's
// members, each language's BCP 47 tag and its words by their described texts (the game's name
// NAME in the page's description); or, with "noscript", what the page says without scripts
// in each of those languages, a paragraph each.
// Usage: node prerender.js [title | manifest LANGUAGE NAME SHORT_NAME | media | words NAME |
//                           noscript] > FILE
#include "catalogue.h"
#include "embedded_catalogues.h"
#include "forms.h"
#include "language.h"
#include "page_html.h"
#include "page_texts.h"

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

// Shows the shipped language's texts from now on.
bool use(std::string_view language) {
    auto catalogue = puzzle::Catalogue::fromMo(puzzle::embeddedCatalogue(language));
    if (catalogue)
        puzzle::useLanguage(language, std::move(*catalogue));
    return bool(catalogue);
}

int manifest(std::string_view language, std::string_view name, std::string_view shortName) {
    if (!use(language))
        return 1;
    std::printf("{\"lang\": %s, \"name\": %s, \"short_name\": %s}\n",
                json(puzzle::languageTag(language)).c_str(), json(puzzle::tr(name)).c_str(),
                json(puzzle::tr(shortName)).c_str());
    return 0;
}

// A text as the page is written with it: the game's name in its place, where it has one.
std::string described(std::string_view text, std::string_view name) {
    std::string out(text);
    if (const auto at = out.find("%s"); at != std::string::npos)
        out.replace(at, 2, name);
    return out;
}

int words(std::string_view name) {
    std::string out;
    for (const std::string_view language : puzzle::shippedLanguages) {
        if (!use(language))
            return 1;
        std::string table;
        for (const std::string_view text : web::pageTexts)
            table += (table.empty() ? "" : ", ") + json(described(text, name)) + ": " +
                     json(puzzle::trf(text, {puzzle::tr(name)}));
        out += (out.empty() ? "" : ",\n") + json(language) +
               ": {\"tag\": " + json(puzzle::languageTag(language)) + ", \"words\": {" + table +
               "}}";
    }
    std::printf("%s\n", out.c_str());
    return 0;
}

int noScript() {
    std::string out;
    for (const std::string_view language : puzzle::shippedLanguages) {
        if (!use(language))
            return 1;
        out += "<p lang=\"" + std::string(puzzle::languageTag(language)) + "\">" +
               web::escapedText(puzzle::tr(web::noScript)) + "</p>";
    }
    std::printf("%s\n", out.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == "manifest")
        return manifest(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::string_view(argv[1]) == "words")
        return words(argv[2]);
    if (argc == 2 && std::string_view(argv[1]) == "noscript")
        return noScript();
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
