// The puzzle's fixed content: categories, their words, the clues and the one solution.
#pragma once

#include "assets.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

inline constexpr int houseCount = 5;
inline constexpr int entriesPerList = 6;

// The rows of the board, from top to bottom.
enum class Category { Boja, Poreklo, Pice, Sport, Ljubimac };
inline constexpr int categoryCount = 5;

struct CategoryInfo {
    Category category;
    std::string_view suffix;  // carried by the names of the row's controls
    std::string_view heading; // caption of the row's heading label
    // The list's entries in the order it shows them: five words, then the blank entry.
    std::array<std::string_view, entriesPerList> entries;
};

// The blank entry: a single space, distinct from the empty text of an untouched list.
inline constexpr std::string_view blankEntry = " ";

inline constexpr std::array<CategoryInfo, categoryCount> categories{{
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

constexpr const CategoryInfo& info(Category c) {
    return categories[static_cast<int>(c)];
}

// The accepted answer, by house (1 to 5, stored from index 0) and category in row order.
inline constexpr std::array<std::array<std::string_view, categoryCount>, houseCount> solution{{
    {"Zuta", "Norvezanin", "Voda", "Odbojka", "Macka"},
    {"Plava", "Danac", "Caj", "Kosarka", "Konj"},
    {"Crvena", "Britanac", "Mleko", "Biciklizam", "Ptica"},
    {"Zelena", "Nemac", "Kafa", "Golf", "Riba"},
    {"Bela", "Svedjanin", "Pivo", "Plivanje", "Pas"},
}};

constexpr std::string_view solutionWord(int house, Category c) {
    return solution[house - 1][static_cast<int>(c)];
}

// The clues shown beside the board, top to bottom. They are for the player: the check never
// reads them.
inline constexpr std::array<std::string_view, 15> clues{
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

// The colour store: a hidden picture box for each house picture of the asset table, named for
// the colour word that selects it ("PIC_Kuca_Zelena").
struct ColourPicture {
    std::string_view word;
    std::string store;
    assets::Asset picture;
};
const std::vector<ColourPicture>& colourPictures();

// Names of the board's controls.
std::string cellName(int house, Category c); // "CMB_3_Pice"
std::string houseBoxName(int house);         // "PIC_Kuca_3"
std::string houseLabelName(int house);       // "LBL_Kuca_3"
std::string clueLabelName(int clue);         // "LBL_Pitanje_07", clue from 1

} // namespace puzzle
