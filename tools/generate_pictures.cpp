// Makes the game's eight pictures from code: usage generate_pictures OUT_DIR [PREVIEW_DIR].
#include "assets.h"
#include "image_files.h"
#include "portrait.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

using tools::PortraitStyle;

// The house silhouette on a 32 x 32 grid, as drawing steps: roof, chimney, walls, then the
// black window and door cut out of the walls.
QImage housePicture(QRgb colour) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    auto span = [&](int row, int from, int to, QRgb c) {
        for (int column = from; column <= to; ++column)
            image.setPixel(column, row, c);
    };
    for (int row = 6; row <= 15; ++row)
        span(row, 21 - row, 9 + row, colour); // one pixel at the apex, 19 at the eaves
    for (int row = 7; row <= 11; ++row)
        span(row, 19, 20, colour); // the chimney, free of the slope at first
    for (int row = 16; row <= 25; ++row)
        span(row, 8, 22, colour);
    for (int row = 18; row <= 20; ++row)
        span(row, 10, 12, qRgb(0, 0, 0)); // window
    for (int row = 22; row <= 25; ++row)
        span(row, 17, 19, qRgb(0, 0, 0)); // door, open at the bottom
    return image;
}

// The tick laid over the icon's lower right, designed on the 48-pixel grid.
const std::array<QPointF, 6> tick{{{17, 33}, {21, 29}, {30, 38}, {40, 22}, {44, 25.5}, {30.5, 44}}};

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    const double t = std::clamp(QPointF::dotProduct(ap, ab) / QPointF::dotProduct(ab, ab), 0., 1.);
    const QPointF d = ap - t * ab;
    return std::hypot(d.x(), d.y());
}

// Colour of the tick at p (48-pixel units), or nothing outside it: the main tone inside, lit
// along the edges that face the upper left and shaded along those that face the lower right.
std::optional<QColor> tickColour(QPointF p) {
    QPolygonF polygon;
    for (QPointF corner : tick)
        polygon << corner;
    if (!polygon.containsPoint(p, Qt::OddEvenFill))
        return std::nullopt;
    double nearest = 1e9, facing = 0;
    for (size_t i = 0; i < tick.size(); ++i) {
        const QPointF a = tick[i], b = tick[(i + 1) % tick.size()];
        const double d = distanceToSegment(p, a, b);
        if (d < nearest) {
            nearest = d;
            const QPointF edge = b - a;
            const double length = std::hypot(edge.x(), edge.y());
            const QPointF outward(edge.y() / length, -edge.x() / length); // corners run clockwise
            facing = -(outward.x() * -0.7071 + outward.y() * -0.7071);
        }
    }
    const double bevel = 1.6;
    const double strength = nearest < bevel ? (1 - nearest / bevel) * -facing : 0;
    const QColor main(0x64, 0xb1, 0x3e);
    const QColor edge = strength > 0 ? QColor(0xd8, 0xf5, 0xb0) : QColor(0x1d, 0x4a, 0x10);
    const double t = std::min(1.0, std::abs(strength));
    return QColor::fromRgbF(float(main.redF() + (edge.redF() - main.redF()) * t),
                            float(main.greenF() + (edge.greenF() - main.greenF()) * t),
                            float(main.blueF() + (edge.blueF() - main.blueF()) * t));
}

// One icon image: the greyscale portrait with the tick over it, every pixel opaque.
QImage iconImage(int size) {
    QImage image = tools::renderPortrait(size, size, PortraitStyle::GreyOnDark, 1.3)
                       .convertToFormat(QImage::Format_ARGB32);
    constexpr int samples = 4;
    const double unit = 48.0 / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const QPointF p((x + (sx + 0.5) / samples) * unit,
                                    (y + (sy + 0.5) / samples) * unit);
                    if (const auto c = tickColour(p)) {
                        r += c->redF();
                        g += c->greenF();
                        b += c->blueF();
                        ++covered;
                    }
                }
            if (!covered)
                continue;
            const double cover = double(covered) / (samples * samples);
            const QColor under = image.pixelColor(x, y);
            auto blend = [&](double tickSum, double base) {
                return int(std::lround((tickSum / covered * cover + base * (1 - cover)) * 255));
            };
            image.setPixel(x, y,
                           qRgba(blend(r, under.redF()), blend(g, under.greenF()),
                                 blend(b, under.blueF()), 255));
        }
    return image;
}

// The 8-bit form of an icon image: greys and the tick's greens get palettes of their own, so
// that no grey of the portrait takes on a tint.
QImage iconPaletteImage(const QImage& image) {
    std::vector<QRgb> greys, greens;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            (qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) ? greys : greens).push_back(c);
        }
    return tools::mapToPalette(image, tools::medianCut(greys, 160) + tools::medianCut(greens, 96));
}

// The header logo: a glossy badge with a letter, the maker's name and its tagline.
QImage logoPicture() {
    QImage image(110, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF badge(1, 1, 37, 38);
    QRadialGradient ring(badge.center() + QPointF(-6, -7), 26);
    ring.setColorAt(0, QColor(0xf2, 0xf2, 0xf2));
    ring.setColorAt(1, QColor(0x80, 0x84, 0x8a));
    painter.setPen(QPen(QColor(0x6a, 0x6e, 0x74), 0.8));
    painter.setBrush(ring);
    painter.drawEllipse(badge);

    const QRectF disc = badge.adjusted(4.5, 4.5, -4.5, -4.5);
    QRadialGradient blue(disc.center() + QPointF(-5, -6), 22);
    blue.setColorAt(0, QColor(0x5a, 0x9c, 0xf0));
    blue.setColorAt(1, QColor(0x0c, 0x2c, 0x7a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    painter.drawEllipse(disc);

    QFont letterFont("Liberation Sans");
    letterFont.setPixelSize(21);
    letterFont.setBold(true);
    painter.setFont(letterFont);
    painter.setPen(Qt::white);
    painter.drawText(disc.translated(0.5, 0.5), Qt::AlignCenter, "D");

    QPainterPath gloss;
    gloss.addEllipse(disc.adjusted(3, 1, -3, -disc.height() / 2));
    QLinearGradient shine(disc.topLeft(), QPointF(disc.left(), disc.center().y()));
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 10));
    painter.fillPath(gloss, shine);

    QFont nameFont("Liberation Sans");
    nameFont.setPixelSize(15);
    nameFont.setBold(true);
    painter.setFont(nameFont);
    painter.setPen(QColor(0x3c, 0x3c, 0x3c));
    painter.drawText(QRectF(41, 4, 68, 18), Qt::AlignLeft | Qt::AlignVCenter, "Devarari");

    QFont taglineFont("Liberation Sans");
    taglineFont.setPixelSize(9);
    painter.setFont(taglineFont);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawText(QRectF(41, 22, 67, 12), Qt::AlignRight | Qt::AlignVCenter, "igre za mislioce");
    painter.end();

    return tools::reduceColours(image, 32, {qRgb(255, 255, 255)});
}

// The About photograph: a colour portrait whose right edge fades into the white panel.
QImage photograph() {
    QImage image = tools::renderPortrait(125, 104, PortraitStyle::ColourOutdoors, 1.15);
    for (int x = 100; x < 125; ++x) {
        const double t = std::min(1.0, (x - 99) / 21.0); // white from column 120 on
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            auto fade = [t](int v) { return int(std::lround(v + (255 - v) * t)); };
            image.setPixel(x, y, qRgb(fade(c.red()), fade(c.green()), fade(c.blue())));
        }
    }
    return image;
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR [PREVIEW_DIR]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    QList<QImage> iconImages;
    for (int size : {48, 32, 16})
        iconImages.append(iconImage(size));
    QList<QImage> stored;
    for (const QImage& image : iconImages)
        stored.append(iconPaletteImage(image));
    stored.append(iconImages);
    const QImage logo = logoPicture();
    const QImage photo = photograph();

    // Each file of the asset table, under its name there; the houses in their colours.
    auto file = [&out](assets::Asset asset) {
        const std::string_view name = assets::info(asset).file;
        return out.filePath(QString::fromUtf8(name.data(), qsizetype(name.size())));
    };
    bool ok = save(file(assets::Asset::Icon), tools::icon(stored)) &&
              save(file(assets::Asset::Logo), tools::gif89a(logo)) &&
              save(file(assets::Asset::Photograph), tools::jpegBaseline(photo, 90));
    for (const assets::AssetInfo& a : assets::table)
        if (!a.colourWord.empty())
            ok = ok && save(file(a.asset), tools::bmp24(housePicture(0xff000000 | a.paint)));
    // The desktop's hicolor theme takes the icon's true-colour images as PNG files, and the
    // browser game's app manifest a larger one, which browsers ask for to install it. That one
    // is fetched with the page, so it goes in the 8-bit form, under a third of the size and the
    // same to the eye.
    QList<QImage> pngImages = iconImages;
    pngImages.append(iconPaletteImage(iconImage(192)));
    for (const QImage& image : pngImages) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ok = ok && image.save(&buffer, "PNG") &&
             save(out.filePath(QString("icon-%1.png").arg(image.width())), png);
    }

    if (ok && argc == 3) {
        // Enlarged, unsmoothed renderings for people to look at.
        const QDir previews(QString::fromLocal8Bit(argv[2]));
        QDir().mkpath(previews.path());
        auto preview = [&](const QImage& image, const QString& name, int zoom) {
            image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .save(previews.filePath(name));
        };
        const char* iconNames[] = {"icon-48-8bit",  "icon-32-8bit",  "icon-16-8bit",
                                   "icon-48-32bit", "icon-32-32bit", "icon-16-32bit"};
        for (int i = 0; i < 6; ++i)
            preview(stored[i], QString(iconNames[i]) + ".png", 4 * 48 / stored[i].width());
        preview(logo, "logo.png", 3);
        QImage decoded;
        decoded.loadFromData(tools::jpegBaseline(photo, 90), "JPEG");
        preview(decoded, "photograph.png", 3);
        for (const assets::AssetInfo& a : assets::table)
            if (!a.colourWord.empty())
                preview(housePicture(0xff000000 | a.paint),
                        QFileInfo(file(a.asset)).completeBaseName() + ".png", 6);
    }
    return ok ? 0 : 1;
}
