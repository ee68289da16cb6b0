// The language the game's texts are shown in: which shipped catalogue a player's requested
// languages get, and the lookup every text of the core goes through.
#pragma once

#include "catalogue.h"

#include <array>
#include <forward_list>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace puzzle {

inline constexpr std::string_view textDomain = "devarariduri";

// The catalogues the game ships, by gettext's names.
extern const std::array<std::string_view, 3> shippedLanguages;

// The shipped catalogue for an ordered list of requested languages, the first that has one.
// Each is a POSIX locale name ("sr_RS.UTF-8@latin", "en_GB") or a BCP 47 tag ("sr-Latn-RS"),
// in any case: Serbian alone is Cyrillic ("sr"), Serbian with the latin modifier or the Latn
// script is "sr@latin", any English is "en". "" (the described texts) where none matches, or
// where "C" or "POSIX" comes first, as gettext stops there.
std::string chooseLanguage(const std::vector<std::string>& requested);

// The BCP 47 tag of the texts shown in a language: "sr-Cyrl", "sr-Latn", "en"; the described
// texts are Serbian in plain Latin letters, "sr-Latn".
std::string_view languageTag(std::string_view language);

// The languages requested on a POSIX system, in gettext's order, from a getenv-like function:
// LANGUAGE's colon-separated list where the locale is set and neither C nor POSIX, otherwise
// the locale alone, the first set of LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> posixRequested(const std::function<const char*(const char*)>& get);

// Where a language's compiled catalogue lies under a locale folder.
std::string moPath(std::string_view localeDir, std::string_view language);

// Shows every text of the game from now on in `language` ("" for the described texts), read
// through `catalogue`. A binding calls it once at start, before it builds a window; the forms,
// words, clues and messages are made afresh for it.
void useLanguage(std::string_view language, Catalogue catalogue);
std::string_view currentLanguage();
// Counts the calls to useLanguage, so that what is made from the texts is made once for each.
unsigned languageGeneration();

// The shown language's text for `msgid`, or `msgid` itself. A caption whose access key ("&"
// before a letter) the translation has lost gets the described key back at its end, " (&P)",
// so that the key still works and is shown.
std::string tr(std::string_view msgid);
// tr(msgid) with each "%s" replaced in turn by the next of `args`.
std::string trf(std::string_view msgid, std::initializer_list<std::string_view> args);

// For the tool that writes the catalogue template: while set, `record` is told every msgid
// tr() looks up. Null stops the recording.
void recordLookups(void (*record)(std::string_view msgid));

// A value made from the shown language's texts, made at first use in each language and kept,
// so that references to it stay valid. (A list: few languages are ever shown, and its code is
// small, which the browser game's download feels.)
template <typename T, typename Make> const T& madeForLanguage(Make make) {
    static std::forward_list<std::pair<unsigned, T>> made;
    for (const auto& [generation, value] : made)
        if (generation == languageGeneration())
            return value;
    return made.emplace_front(languageGeneration(), make()).second;
}

} // namespace puzzle
