// Writers for the picture formats the game carries, each producing the file's bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <vector>

namespace tools {

// A 24-bit, bottom-up, uncompressed BMP with its resolution fields 0 (Qt always writes them).
QByteArray bmp24(const QImage& image);

// A Windows icon file with the images in the given order. Indexed images (Format_Indexed8)
// are stored at 8 bits with their palette padded to 256 colours, the rest at 32 bits with
// alpha; every image gets an all-opaque 1-bit mask. Qt writes no such icon file.
QByteArray icon(const QList<QImage>& images);

// A GIF89a with one frame, the image's palette as the global colour table, no transparency
// and no interlacing, written with giflib. `image` is Format_Indexed8.
QByteArray gif89a(const QImage& image);

// A baseline JFIF JPEG with all three components sampled 1 x 1, written with libjpeg.
QByteArray jpegBaseline(const QImage& image, int quality);

// A palette of at most `count` colours for the pixels (median cut): the mean of each box.
QList<QRgb> medianCut(std::vector<QRgb> pixels, int count);

// The image with each pixel replaced by the nearest colour of the palette.
QImage mapToPalette(const QImage& image, const QList<QRgb>& palette);

// A palette of at most `count` colours for the image, starting with `fixedColours`, and the
// image mapped to it.
QImage reduceColours(const QImage& image, int count, const QList<QRgb>& fixedColours = {});

} // namespace tools
