// Names of the board's controls, built from house numbers and category suffixes.
#include "puzzle_data.h"

#include <cstdio>

namespace puzzle {

std::string cellName(int house, Category c) {
    return "CMB_" + std::to_string(house) + "_" + std::string(info(c).suffix);
}

const std::vector<ColourPicture>& colourPictures() {
    // Made once from the asset table: the colour rule reads it at every pick.
    static const std::vector<ColourPicture> store = [] {
        std::vector<ColourPicture> made;
        for (const assets::AssetInfo& a : assets::table)
            if (!a.colourWord.empty())
                made.push_back({a.colourWord, "PIC_Kuca_" + std::string(a.colourWord), a.asset});
        return made;
    }();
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
