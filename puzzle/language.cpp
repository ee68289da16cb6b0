// Choosing the shipped catalogue for the languages a player asks for, and the texts' lookup.
#include "language.h"

#include <algorithm>
#include <cctype>

namespace puzzle {

// Turns the languages a player asks for into the name of one catalogue, then answers the game's
// text lookups from it. On a POSIX system posixRequested lists the names in order, chooseLanguage
// picks from them, and moPath gives the path of the file to load. useLanguage then installs the
// loaded catalogue in the one state behind shown(), which tr and trf read at each call, and raises
// the generation by which madeForLanguage knows to make its values anew.
const std::array<std::string_view, 3> shippedLanguages{"sr", "sr@latin", "en"};

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A locale name without its codeset: "C", "C.UTF-8", "POSIX".
bool isCLocale(std::string_view name) {
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

// The catalogue one requested name gets, or "".
std::string catalogueFor(std::string_view requested) {
    const std::string name = lower(requested);
    const std::size_t at = name.find('@');
    const std::string modifier = at == std::string::npos ? "" : name.substr(at + 1);
    // npos is the largest size_t, so min takes whichever of "." and "@" comes first, or the whole
    // name if neither occurs: "sr_RS.UTF-8@latin" leaves the tags "sr_rs" and the modifier
    // "latin".
    const std::string tags = name.substr(0, std::min(name.find('.'), at));
    // Subtags after the language, separated by "_" (POSIX) or "-" (BCP 47).
    std::vector<std::string> subtags;
    // With <= even an empty name yields one empty subtag, which the front() and begin() + 1 below
    // rely on.
    for (std::size_t from = 0; from <= tags.size();) {
        const std::size_t end = std::min(tags.find_first_of("_-", from), tags.size());
        subtags.push_back(tags.substr(from, end - from));
        from = end + 1;
    }
    const std::string& language = subtags.front();
    const bool latin = modifier.find("latin") != std::string::npos ||
                       std::find(subtags.begin() + 1, subtags.end(), "latn") != subtags.end();
    if (language == "sr")
        return latin ? "sr@latin" : "sr";
    if (language == "en")
        return "en";
    return "";
}

struct Shown {
    std::string language;
    Catalogue catalogue;
    unsigned generation = 0;
    void (*record)(std::string_view) = nullptr;
};

// A function-local static is built at its first use, so a lookup made during static initialisation
// still finds it.
Shown& shown() {
    static Shown state;
    return state;
}

// The letter after the first single "&", or 0.
char accessKey(std::string_view caption) {
    // "&&" stands for a literal ampersand and is stepped over whole: "A&&B &Cd" gives 'C'. A lone
    // "&" at the very end marks nothing.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return caption[i + 1];
        ++i;
    }
    return 0;
}

} // namespace

std::string chooseLanguage(const std::vector<std::string>& requested) {
    for (const std::string& name : requested) {
        if (isCLocale(name))
            return "";
        if (std::string found = catalogueFor(name); !found.empty())
            return found;
    }
    return "";
}

std::string_view languageTag(std::string_view language) {
    if (language == "sr")
        return "sr-Cyrl";
    if (language == "en")
        return "en";
    return "sr-Latn";
}

std::vector<std::string> posixRequested(const std::function<const char*(const char*)>& get) {
    const auto value = [&get](const char* name) {
        const char* text = get(name);
        return std::string(text ? text : "");
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = value(name); !locale.empty())
            break;
    // A C locale is passed on rather than dropped, so that chooseLanguage stops at it; LANGUAGE is
    // not even read then.
    if (locale.empty() || isCLocale(locale))
        return locale.empty() ? std::vector<std::string>{} : std::vector<std::string>{locale};
    std::vector<std::string> requested;
    const std::string list = value("LANGUAGE");
    for (std::size_t from = 0; from < list.size();) {
        const std::size_t end = std::min(list.find(':', from), list.size());
        // Empty items are skipped, so "sr::en" asks for two languages.
        if (end > from)
            requested.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    if (requested.empty())
        requested.push_back(locale);
    return requested;
}

std::string moPath(std::string_view localeDir, std::string_view language) {
    return std::string(localeDir) + "/" + std::string(language) + "/LC_MESSAGES/" +
           std::string(textDomain) + ".mo";
}

void useLanguage(std::string_view language, Catalogue catalogue) {
    Shown& state = shown();
    state.language = language;
    state.catalogue = std::move(catalogue);
    ++state.generation;
}

std::string_view currentLanguage() {
    return shown().language;
}

unsigned languageGeneration() {
    return shown().generation;
}

std::string tr(std::string_view msgid) {
    Shown& state = shown();
    if (state.record && !msgid.empty())
        state.record(msgid);
    std::string text(state.catalogue.find(msgid));
    // The key comes from the msgid: if "&Provera" were translated as "Check", the result would be
    // "Check (&P)".
    if (const char key = accessKey(msgid); key && !accessKey(text))
        text.append(" (&").append(1, key).append(")");
    return text;
}

std::string trf(std::string_view msgid, std::initializer_list<std::string_view> args) {
    std::string text = tr(msgid);
    std::size_t at = 0;
    for (std::string_view arg : args) {
        at = text.find("%s", at);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, arg);
        // Stepping past the inserted text keeps a "%s" inside an argument from being filled by the
        // next one.
        at += arg.size();
    }
    return text;
}

void recordLookups(void (*record)(std::string_view msgid)) {
    shown().record = record;
}

} // namespace puzzle
