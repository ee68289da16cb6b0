// Loads the compiled-in pictures; nothing is read from disk.
#include "pictures.h"

#include <QImageReader>

#include <array>

namespace pictures {

QString resourcePath(const char* file) {
    return QStringLiteral(":/pictures/") + file;
}

QIcon windowIcon() {
    return QIcon(resourcePath("icon.ico"));
}

QPixmap iconImage() {
    // The icon file's fourth image is the 48-pixel one at 32 bits.
    QImageReader reader(resourcePath("icon.ico"));
    reader.jumpToImage(3);
    return QPixmap::fromImage(reader.read());
}

QPixmap logo() {
    return QPixmap(resourcePath("logo.gif"));
}

QPixmap photograph() {
    return QPixmap(resourcePath("photograph.jpg"));
}

QPixmap house(std::string_view colourWord) {
    struct File {
        std::string_view word;
        const char* file;
    };
    static constexpr std::array<File, 5> files{{{"Bela", "kuca_bela.bmp"},
                                                {"Crvena", "kuca_crvena.bmp"},
                                                {"Plava", "kuca_plava.bmp"},
                                                {"Zelena", "kuca_zelena.bmp"},
                                                {"Zuta", "kuca_zuta.bmp"}}};
    for (const File& f : files)
        if (f.word == colourWord)
            return QPixmap(resourcePath(f.file));
    return {};
}

} // namespace pictures
