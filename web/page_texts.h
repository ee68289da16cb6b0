// The page's own words, which the build writes into the page's script for each language it
// ships (prerender's "words"), so that they show in the player's language whether or not the
// program loads: the message box's button, the close box's name, the words after the game has
// ended, the name of the page's language chooser, what its status line tells a screen reader,
// the page's description, what it says without scripts, where the game could not be loaded
// and where it could not be kept for offline play; and the game's short name, the release's
// (DEVARARI_SHORT_NAME), as the app manifest of each language gives it. N_ marks each as a text
// to translate; the word for a new game is the core's, which every binding says.
#pragma once

#include "game.h"

#include <array>
#include <string_view>

#define N_(text) text

namespace web {

// The page's description, with the game's name (DEVARARI_GAME) for "%s".
inline constexpr std::string_view pageDescription =
    N_("%s: logicka zagonetka sa pet kuca, njihovim vlasnicima i petnaest tragova. Igra se u "
       "pregledacu, i bez mreze.");
// What the page says to a browser that runs no scripts.
inline constexpr std::string_view noScript =
    N_("Za ovu igru je potreban JavaScript: ukljucite ga u pregledacu i ucitajte stranicu "
       "ponovo.");

inline constexpr std::array<std::string_view, 13> pageTexts = {
    N_("OK"),
    N_("Zatvori"),
    N_("Igra je zavrsena."),
    N_("Pokreni ponovo"),
    N_("Jezik"),
    N_("Igra se pokrece..."),
    N_("Igra je spremna."),
    puzzle::restartedWords,
    pageDescription,
    noScript,
    N_("Igra nije mogla da se ucita: proverite vezu."),
    N_("Pokusaj ponovo"),
    N_("Igra nije sacuvana za igranje bez mreze.")};

// The release's short name, for the catalogues: the build gives prerender the release's own.
inline constexpr std::string_view shortName = N_("Trobekov test");

} // namespace web

#undef N_
