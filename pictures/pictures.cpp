// The decoded pictures as Qt images, which share the program's own copy of the pixels.
#include "pictures.h"

#include "decoded.h"

namespace pictures {

namespace {

const decoded::Frame* frame(assets::Asset asset, int index) {
    for (std::size_t i = 0; i < decoded::frameCount; ++i)
        if (decoded::frames[i].asset == asset && index-- == 0)
            return &decoded::frames[i];
    return nullptr;
}

} // namespace

QImage image(assets::Asset asset, int index) {
    const decoded::Frame* f = frame(asset, index);
    if (!f)
        return {};
    return QImage(reinterpret_cast<const uchar*>(f->pixels), f->width, f->height, f->width * 4,
                  f->alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

int imageCount(assets::Asset asset) {
    int count = 0;
    while (frame(asset, count))
        ++count;
    return count;
}

QPixmap pixmap(assets::Asset asset) {
    return QPixmap::fromImage(image(asset));
}

QIcon windowIcon() {
    QIcon icon;
    for (int i = 0; i < imageCount(assets::Asset::Icon); ++i)
        icon.addPixmap(QPixmap::fromImage(image(assets::Asset::Icon, i)));
    return icon;
}

QPixmap iconImage() {
    // The icon file's fourth image is the 48-pixel one at 32 bits.
    return QPixmap::fromImage(image(assets::Asset::Icon, 3));
}

} // namespace pictures
