// Names of the board's controls, built from house numbers and category suffixes.
#include "puzzle_data.h"

#include <cstdio>

namespace puzzle {

std::string cellName(int house, Category c) {
    return "CMB_" + std::to_string(house) + "_" + std::string(info(c).suffix);
}

std::vector<ColourPicture> colourPictures() {
    std::vector<ColourPicture> store;
    for (const assets::AssetInfo& a : assets::table)
        if (!a.colourWord.empty())
            store.push_back({a.colourWord, "PIC_Kuca_" + std::string(a.colourWord), a.asset});
    return store;
}

std::string houseBoxName(int house) {
    return "PIC_Kuca_" + std::to_string(house);
}

std::string houseLabelName(int house) {
    return "LBL_Kuca_" + std::to_string(house);
}

std::string clueLabelName(int clue) {
    char name[24];
    std::snprintf(name, sizeof name, "LBL_Pitanje_%02d", clue);
    return name;
}

} // namespace puzzle
