// Byte-exact writers for BMP and ICO, and thin wrappers around giflib and libjpeg.
#include "image_files.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

namespace tools {

namespace {

// Puts the low byte first whatever the host's byte order, so 0x1234 is stored as 34 12, as both
// BMP and ICO need.
void put16(QByteArray& out, quint16 v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}
void put32(QByteArray& out, quint32 v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

// Rounds a row up to whole 32-bit words, the alignment BMP rows and both icon bitmaps need. A
// 17-pixel row at 24 bits is 408 bits, (408 + 31) / 32 = 13 words, so 52 bytes: 51 of colour and
// one of padding.
int rowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The 40-byte header that BMP files and icon images share. A positive height means the rows are
// stored bottom up, which is why both callers loop from h - 1 down to 0.
void putInfoHeader(QByteArray& out, int width, int height, int bitsPerPixel, quint32 imageSize,
                   quint32 coloursUsed) {
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1);
    put16(out, quint16(bitsPerPixel));
    put32(out, 0); // uncompressed
    put32(out, imageSize);
    put32(out, 0); // horizontal resolution
    put32(out, 0); // vertical resolution
    put32(out, coloursUsed);
    put32(out, 0);
}

// Builds one image of an icon file: header, palette if indexed, colour rows, then the 1-bit mask.
// There is no BMP file header here; the directory written by icon() locates the image instead.
QByteArray iconImage(const QImage& image) {
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int bits = indexed ? 8 : 32;
    const int w = image.width(), h = image.height();
    const int xorRow = rowBytes(w, bits), andRow = rowBytes(w, 1);
    QByteArray out;
    // The height is doubled because it counts the colour rows and the mask rows together. A 32 x
    // 32 indexed image has 32-byte colour rows and 4-byte mask rows, so the data size is 36 * 32 =
    // 1152.
    putInfoHeader(out, w, 2 * h, bits, quint32((xorRow + andRow) * h), 0);
    if (indexed) {
        const QList<QRgb> table = image.colorTable();
        // A colour count of 0 in the header means the full 256 entries at 8 bits, so a shorter
        // table is padded with black; otherwise a reader would take pixel rows for palette.
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
            out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
        }
    }
    const QImage argb = indexed ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            if (indexed) {
                row.append(char(image.pixelIndex(x, y)));
            } else {
                const QRgb c = argb.pixel(x, y);
                row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
                row.append(char(qAlpha(c)));
            }
        }
        row.append(QByteArray(xorRow - row.size(), '\0'));
        out.append(row);
    }
    // A clear mask bit means the colour pixel is drawn.
    out.append(QByteArray(andRow * h, '\0')); // every pixel opaque
    return out;
}

} // namespace

// Any alpha is dropped by the conversion to RGB32. The 54 bytes before the pixels are the 14-byte
// file header and the 40-byte info header; 24-bit data has no palette between. A 32 x 32 picture
// has 96-byte rows, so its file is 54 + 3072 = 3126 bytes.
QByteArray bmp24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height(), stride = rowBytes(w, 24);
    QByteArray out("BM");
    put32(out, quint32(54 + stride * h));
    put32(out, 0);
    put32(out, 54);
    putInfoHeader(out, w, h, 24, quint32(stride * h), 0);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        }
        row.append(QByteArray(stride - row.size(), '\0'));
        out.append(row);
    }
    return out;
}

QByteArray icon(const QList<QImage>& images) {
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, quint16(images.size()));
    // The bodies are built before the directory, since each entry states its body's size and
    // offset.
    QList<QByteArray> bodies;
    for (const QImage& image : images)
        bodies.append(iconImage(image));
    // The first body follows the 6-byte header and one 16-byte entry per image: with six images it
    // starts at 102.
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        const bool indexed = image.format() == QImage::Format_Indexed8;
        // Width and height have one byte each, and 0 stands for 256.
        out.append(char(image.width() < 256 ? image.width() : 0));
        out.append(char(image.height() < 256 ? image.height() : 0));
        out.append('\0'); // 256 colours or more
        out.append('\0');
        put16(out, 1);
        put16(out, indexed ? 8 : 32);
        put32(out, quint32(bodies[i].size()));
        put32(out, offset);
        offset += quint32(bodies[i].size());
    }
    for (const QByteArray& body : bodies)
        out.append(body);
    return out;
}

QByteArray gif89a(const QImage& image) {
    if (image.format() != QImage::Format_Indexed8)
        throw std::invalid_argument("gif89a needs an indexed image");
    const QList<QRgb> table = image.colorTable();
    int bits = 1;
    // GIF colour tables hold a power of two entries, at least 2: 32 colours give 5 bits, 33 give
    // 6. The unused tail stays black.
    while ((1 << bits) < table.size())
        ++bits;
    std::vector<GifColorType> colours(size_t(1) << bits, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < table.size(); ++i)
        colours[size_t(i)] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                              GifByteType(qBlue(table[i]))};

    QByteArray out;
    // Without captures the lambda converts to giflib's C callback type; it reaches the output
    // array through UserData, set by EGifOpen. Returning the full length reports success.
    auto write = [](GifFileType* gif, const GifByteType* data, int length) {
        static_cast<QByteArray*>(gif->UserData)
            ->append(reinterpret_cast<const char*>(data), length);
        return length;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write, &error);
    if (!gif)
        throw std::runtime_error("giflib could not start");
    // Must come before the screen descriptor, as that call writes the version signature.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    const int w = image.width(), h = image.height();
    bool ok = EGifPutScreenDesc(gif, w, h, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    for (int y = 0; ok && y < h; ++y) {
        for (int x = 0; x < w; ++x)
            line[size_t(x)] = GifPixelType(image.pixelIndex(x, y));
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The close is the left operand so that it runs even after a failed line; it also writes the
    // trailer, so the output is complete only afterwards.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    if (!ok)
        throw std::runtime_error("giflib could not write the image");
    return out;
}

QByteArray jpegBaseline(const QImage& source, int quality) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer makes jpeg_mem_dest allocate and grow its own, which the caller must free.
    // Pointer and size are final only after jpeg_finish_compress, so the copy is taken between
    // that call and the free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Keeps chroma at full resolution instead of the default halving. It has to follow
    // jpeg_set_defaults, which sets up comp_info.
    for (int c = 0; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.write_JFIF_header = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// Returns fewer than count colours when the pixels run out of distinct values, and none for no
// pixels. Sorting first makes the palette independent of the order in which pixels were collected.
QList<QRgb> medianCut(std::vector<QRgb> pixels, int count) {
    std::sort(pixels.begin(), pixels.end());
    // Split the box with the widest channel range at its median until there are enough boxes.
    struct Box {
        size_t begin, end;
    };
    auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
    // Returns the largest channel range and puts its channel in k; ties go to red, then green.
    auto widest = [&](const Box& b, int& k) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            const auto [lo, hi] = std::minmax_element(
                pixels.begin() + long(b.begin), pixels.begin() + long(b.end),
                [&](QRgb a, QRgb c) { return channel(a, ch) < channel(c, ch); });
            if (channel(*hi, ch) - channel(*lo, ch) > best) {
                best = channel(*hi, ch) - channel(*lo, ch);
                k = ch;
            }
        }
        return best;
    };
    std::vector<Box> boxes;
    if (!pixels.empty())
        boxes.push_back({0, pixels.size()});
    while (boxes.size() < size_t(count)) {
        // Starting from range 0 with a strict comparison leaves out single-colour boxes. A chosen
        // box thus has at least two pixels, both halves are non-empty, and the division by n below
        // is never by zero.
        int bestRange = 0, bestChannel = 0;
        size_t bestBox = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i) {
            int k = 0;
            const int range = widest(boxes[i], k);
            if (range > bestRange) {
                bestRange = range;
                bestChannel = k;
                bestBox = i;
            }
        }
        if (bestBox == boxes.size())
            break;
        const Box box = boxes[bestBox]; // a copy: push_back may move the boxes
        std::stable_sort(
            pixels.begin() + long(box.begin), pixels.begin() + long(box.end),
            [&](QRgb a, QRgb c) { return channel(a, bestChannel) < channel(c, bestChannel); });
        // The cut is by pixel count, not value, so equal pixels may land on both sides and the
        // palette can repeat a colour.
        const size_t middle = box.begin + (box.end - box.begin) / 2;
        boxes[bestBox].end = middle;
        boxes.push_back({middle, box.end});
    }

    QList<QRgb> palette;
    for (const Box& box : boxes) {
        long r = 0, g = 0, b = 0;
        const long n = long(box.end - box.begin);
        for (size_t i = box.begin; i < box.end; ++i) {
            r += qRed(pixels[i]);
            g += qGreen(pixels[i]);
            b += qBlue(pixels[i]);
        }
        // Adding n / 2 rounds to nearest: 10 and 11 average to (21 + 1) / 2 = 11. Pure greys have
        // equal sums, so their average stays grey.
        palette.append(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)));
    }
    return palette;
}

// Picks the nearest entry by squared RGB distance; on a tie the lowest index wins. The largest
// distance, 3 * 255 * 255 = 195075, fits an int easily.
QImage mapToPalette(const QImage& source, const QList<QRgb>& palette) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            int best = 0, bestDistance = INT32_MAX;
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                          db = qBlue(c) - qBlue(palette[i]);
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            indexed.setPixel(x, y, uint(best));
        }
    return indexed;
}

// Fixed colours come first in the palette and are kept out of the cut, so they survive exactly and
// use up no boxes. With count 32 and one fixed colour, the cut gets 31. Count must exceed the
// number of fixed colours.
QImage reduceColours(const QImage& source, int count, const QList<QRgb>& fixedColours) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The comparison covers all 32 bits, so fixed colours must be opaque, as qRgb makes
            // them.
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            if (!fixedColours.contains(c))
                pixels.push_back(c);
        }
    return mapToPalette(image, fixedColours +
                                   medianCut(std::move(pixels), count - int(fixedColours.size())));
}

} // namespace tools
