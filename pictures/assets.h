// The game's pictures as data: each with its file in pictures/, the colour word that selects it
// where it is a house, the house's own colour, and how the Windows build embeds it. The
// generator writes these files, both builds embed them, the forms place them and the colour
// rule picks from them; CMake reads the table's rows too (cmake/assets.cmake), one to a line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace assets {

enum class Asset {
    Icon,
    Logo,
    Photograph,
    HouseBela,
    HouseCrvena,
    HousePlava,
    HouseZelena,
    HouseZuta
};

// A Windows resource: the icon as an icon, the houses as bitmaps, encoded pictures as raw data.
enum class Resource { Icon, Bitmap, RawData };

struct AssetInfo {
    Asset asset;
    std::string_view file;       // in pictures/
    std::string_view colourWord; // houses: the colour list's entry that shows it, else ""
    std::uint32_t paint;         // houses: the house's colour in the picture, 0xRRGGBB
    int resourceId;              // in the Windows build
    Resource resource;
};

// clang-format off
inline constexpr std::array<AssetInfo, 8> table{{
    {Asset::Icon, "icon.ico", "", 0x000000, 1, Resource::Icon},
    {Asset::Logo, "logo.gif", "", 0x000000, 201, Resource::RawData},
    {Asset::Photograph, "photograph.jpg", "", 0x000000, 202, Resource::RawData},
    {Asset::HouseBela, "kuca_bela.bmp", "Bela", 0xFFFFFF, 101, Resource::Bitmap},
    {Asset::HouseCrvena, "kuca_crvena.bmp", "Crvena", 0xFF0000, 102, Resource::Bitmap},
    {Asset::HousePlava, "kuca_plava.bmp", "Plava", 0x0000FF, 103, Resource::Bitmap},
    {Asset::HouseZelena, "kuca_zelena.bmp", "Zelena", 0x00FF00, 104, Resource::Bitmap},
    {Asset::HouseZuta, "kuca_zuta.bmp", "Zuta", 0xFFFF00, 105, Resource::Bitmap},
}};
// clang-format on

constexpr const AssetInfo& info(Asset asset) {
    return table[static_cast<std::size_t>(asset)];
}

constexpr bool inOrder() {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].asset) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the table lists the assets in the order of Asset");

// The house picture that a colour list's entry selects, if it is a colour.
constexpr std::optional<Asset> houseOf(std::string_view colourWord) {
    for (const AssetInfo& a : table)
        if (!a.colourWord.empty() && a.colourWord == colourWord)
            return a.asset;
    return std::nullopt;
}

} // namespace assets
