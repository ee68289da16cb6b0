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

QImage imageOf(const decoded::Frame* f) {
    if (!f)
        return {};
    return QImage(reinterpret_cast<const uchar*>(f->pixels), f->width, f->height, f->width * 4,
                  f->alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace

QImage image(assets::Asset asset, int index) {
    return imageOf(frame(asset, index));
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

QImage iconImage(int size) {
    // Of the images of that size, the one of the most colours, as Windows picks one.
    const decoded::Frame* best = nullptr;
    for (std::size_t i = 0; i < decoded::frameCount; ++i) {
        const decoded::Frame& f = decoded::frames[i];
        if (f.asset == assets::Asset::Icon && f.width == size && (!best || f.bits > best->bits))
            best = &f;
    }
    return imageOf(best);
}

} // namespace pictures
