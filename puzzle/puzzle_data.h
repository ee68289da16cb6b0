// The puzzle's fixed content: categories, their words, the clues and the one solution; the
// words themselves are defined in puzzle_data.cpp, so that editing them rebuilds one file.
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

// The five rows in order, each with its heading and entries, as described (the catalogues'
// msgids).
extern const std::array<CategoryInfo, categoryCount> categories;

// A row as the shown language writes it: its heading and entries translated, its suffix not.
const CategoryInfo& info(Category c);

// The accepted answer, by house (1 to 5, stored from index 0) and category in row order, as
// described.
extern const std::array<std::array<std::string_view, categoryCount>, houseCount> solution;

// The accepted word in the shown language, as the row's list shows it.
std::string_view solutionWord(int house, Category c);

// The clues shown beside the board, top to bottom. They are for the player: the check never
// reads them.
inline constexpr int clueCount = 15;
extern const std::array<std::string_view, clueCount> clues; // as described
// Clue 1 to 15 in the shown language.
std::string clueText(int clue);

// The colour store: a hidden picture box for each house picture of the asset table, named for
// the colour word that selects it ("PIC_Kuca_Zelena"). The word is the shown language's, the
// store's name the described word's.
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
