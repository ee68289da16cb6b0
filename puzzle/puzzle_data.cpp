// The puzzle's words, clues and solution, and the names of the board's controls, built from
// house numbers and category suffixes.
#include "puzzle_data.h"

#include "language.h"

#include <algorithm>
#include <forward_list>

namespace puzzle {

// Rows must stand in the order of the Category enum, because info() uses the enum value as an
// index and does not search. The definition has external linkage only because the header declares
// it extern first; constexpr alone would keep it local to this source.
constexpr std::array<CategoryInfo, categoryCount> categories{{
    {Category::Boja, "Boja", "Boje kuca:", {"Bela", "Crvena", "Plava", "Zelena", "Zuta", " "}},
    {Category::Poreklo,
     "Poreklo",
     "Poreklo vlasnika:",
     {"Britanac", "Danac", "Nemac", "Norvezanin", "Svedjanin", " "}},
    {Category::Pice,
     "Pice",
     "Omiljeno pice vlasnika:",
     {"Caj", "Kafa", "Mleko", "Pivo", "Voda", " "}},
    {Category::Sport,
     "Sport",
     "Sport:",
     {"Kosarka", "Plivanje", "Odbojka", "Biciklizam", "Golf", " "}},
    {Category::Ljubimac,
     "Ljubimac",
     "Kucni ljubimac:",
     {"Konj", "Macka", "Pas", "Ptica", "Riba", " "}},
}};

namespace {

// The rows' texts in the shown language, and the rows pointing at them.
struct ShownRows {
    std::forward_list<std::string> texts; // a list: the rows point into texts that never move
    std::array<CategoryInfo, categoryCount> rows;
};

ShownRows makeShownRows() {
    ShownRows shown{{}, categories};
    for (CategoryInfo& row : shown.rows) {
        row.heading = shown.texts.emplace_front(tr(row.heading));
        for (std::string_view& entry : row.entries)
            if (entry != blankEntry)
                entry = shown.texts.emplace_front(tr(entry));
    }
    return shown;
}

} // namespace

const CategoryInfo& info(Category c) {
    return madeForLanguage<ShownRows>(makeShownRows).rows[static_cast<int>(c)];
}

// Columns follow the Category order too, and each word must match its category's entry letter for
// letter to be one a list can hold.
constexpr std::array<std::array<std::string_view, categoryCount>, houseCount> solution{{
    {"Zuta", "Norvezanin", "Voda", "Odbojka", "Macka"},
    {"Plava", "Danac", "Caj", "Kosarka", "Konj"},
    {"Crvena", "Britanac", "Mleko", "Biciklizam", "Ptica"},
    {"Zelena", "Nemac", "Kafa", "Golf", "Riba"},
    {"Bela", "Svedjanin", "Pivo", "Plivanje", "Pas"},
}};

std::string_view solutionWord(int house, Category c) {
    const auto& entries = categories[static_cast<int>(c)].entries;
    const auto at = std::find(entries.begin(), entries.end(), solution[house - 1][int(c)]);
    return info(c).entries[std::size_t(at - entries.begin())];
}

constexpr std::array<std::string_view, clueCount> clues{
    "1. Britanac zivi u crvenoj kuci",
    "2. Svedjanin ima psa kao kucnog ljubimca",
    "3. Dancu je omiljeno pice caj",
    "4. Levo od bele kuce se nalazi zelena",
    "5. Covek koji je u zelenoj kuci pije kafu",
    "6. Ptice gaji osoba koja voli biciklizam",
    "7. Odbojku igra vlasnik zute kuce",
    "8. Covek koji zivi u srednjoj kuci pije mleko",
    "9. U prvoj kuci zivi norvezanin",
    "10. Sused coveka koji igra kosarku ima macku",
    "11. Sused coveka koji igra odbojku ima konja",
    "12. Osoba koja se bavi plivanjem voli da pije pivo",
    "13. Nemac voli da igra golf",
    "14. Norvezanin zivi pored plave kuce",
    "15.  Sused osobe koja igra kosarku pije vodu",
};

std::string clueText(int clue) {
    return tr(clues[std::size_t(clue - 1)]);
}

std::string cellName(int house, Category c) {
    return "CMB_" + std::to_string(house) + "_" + std::string(info(c).suffix);
}

const std::vector<ColourPicture>& colourPictures() {
    // Made once from the asset table: the colour rule reads it at every pick.
    // The words point into info()'s entries, kept for the language as these are.
    return madeForLanguage<std::vector<ColourPicture>>([] {
        const auto& described = categories[int(Category::Boja)].entries;
        std::vector<ColourPicture> made;
        for (const assets::AssetInfo& a : assets::table) {
            const auto at = std::find(described.begin(), described.end(), a.colourWord);
            if (a.colourWord.empty())
                continue;
            const std::string_view word =
                at == described.end()
                    ? a.colourWord
                    : info(Category::Boja).entries[std::size_t(at - described.begin())];
            made.push_back({word, "PIC_Kuca_" + std::string(a.colourWord), a.asset});
        }
        return made;
    });
}

// Shares its prefix with the colour stores, which end in a word where these end in a number, so
// the names stay distinct.
std::string houseBoxName(int house) {
    return "PIC_Kuca_" + std::to_string(house);
}

std::string houseLabelName(int house) {
    return "LBL_Kuca_" + std::to_string(house);
}

// Two digits, "LBL_Pitanje_07": written out rather than formatted, since printf's machinery
// would be most of the browser game's program that is not the game.
std::string clueLabelName(int clue) {
    return (clue < 10 ? "LBL_Pitanje_0" : "LBL_Pitanje_") + std::to_string(clue);
}

} // namespace puzzle
