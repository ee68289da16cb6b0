// The game's pictures by name, read from the resources compiled into the program.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string_view>

namespace pictures {

// The window icon with all six of its images (48, 32 and 16 pixels, 8 and 32 bits).
QIcon windowIcon();
// The 48-pixel image of the icon, as the header shows it.
QPixmap iconImage();
// The header logo, 110 x 40.
QPixmap logo();
// The About dialog's photograph, 125 x 104.
QPixmap photograph();
// The 32 x 32 house picture for a colour word ("Bela", "Crvena", "Plava", "Zelena", "Zuta");
// a null pixmap for any other text.
QPixmap house(std::string_view colourWord);

// Resource path of a picture file, such as ":/pictures/logo.gif".
QString resourcePath(const char* file);

} // namespace pictures
