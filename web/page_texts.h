// The page's own words, which the program gives the page in the language it shows: the message
// box's button, the close box's name, the words after the game has ended, the name of the
// page's language chooser and what its status line tells a screen reader; and the game's short
// name, the release's (DEVARARI_SHORT_NAME), as the app manifest of each language gives it. N_
// marks each as a text to translate.
#pragma once

#include <array>
#include <string_view>

#define N_(text) text

namespace web {

inline constexpr std::array<std::string_view, 8> pageTexts = {N_("OK"),
                                                              N_("Zatvori"),
                                                              N_("Igra je zavrsena."),
                                                              N_("Pokreni ponovo"),
                                                              N_("Jezik"),
                                                              N_("Igra se pokrece..."),
                                                              N_("Igra je spremna."),
                                                              N_("Nova igra.")};

// The release's short name, for the catalogues: the build gives prerender the release's own.
inline constexpr std::string_view shortName = N_("Trobekov test");

} // namespace web

#undef N_
