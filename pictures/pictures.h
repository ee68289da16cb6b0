// The game's pictures for the Qt windows, from the pixels the build decoded: nothing is read
// from disk and no image plug-in is loaded.
#pragma once

#include "assets.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <string_view>

namespace pictures {

// Image `index` of a picture's file (an icon file holds six), or a null image past the last.
QImage image(assets::Asset asset, int index = 0);
// How many images a picture's file holds.
int imageCount(assets::Asset asset);
QPixmap pixmap(assets::Asset asset);

// The window icon with all six of its images (48, 32 and 16 pixels, 8 and 32 bits).
QIcon windowIcon();
// The icon's image of `size` pixels with the most colours (the 32-bit one), as the headers
// show it; a null image where the icon has no image of that size.
QImage iconImage(int size);

} // namespace pictures
