// Reads the committed picture files back and checks their formats, fields and pixels.
#include "described.h"

#include <QtTest>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QtEndian>

#include <set>

namespace {

// Checks each committed picture twice over: the raw bytes are read at the offsets its format
// fixes, then Qt's reader opens the same file, and icotool or identify is asked about the icon,
// the logo and the photograph. BMP and ICO fields go through the little-endian helpers, JPEG
// fields through be16. The icon tests share one path: iconEntries cuts the file into image bodies
// and iconPixel decodes one pixel of a body. Those tests pick images by index, so they rely on the
// directory order that iconDirectory checks. Each test reads its file anew and keeps no state for
// the next.
QByteArray readPicture(const QString& name) {
    QFile file(QStringLiteral(PICTURES_DIR "/") + name);
    // qFatal ends the whole run. QCOMPARE and QVERIFY cannot be used here, as they leave by a bare
    // return and this function must return bytes.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Reads two bytes with the low one first, at any alignment. There is no range check: the caller
// must know that at + 2 lies within the data.
quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
// The four-byte form of u16, with the same precondition. The bytes 36 0C 00 00 give 0x0C36, which
// is 3126.
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
// JPEG stores its numbers with the high byte first, so the bytes 00 7D give 125; u16 would make
// 32000 of them.
quint16 be16(const QByteArray& b, qsizetype at) {
    return qFromBigEndian<quint16>(b.constData() + at);
}

// The portrait is grey; anything coloured belongs to the tick, its edges blended into the grey.
bool isGrey(QRgb c) {
    // Green is compared with both others, each within 7, so red and blue may lie up to 14 apart:
    // (100, 107, 114) still counts as grey. Alpha plays no part.
    return std::abs(qRed(c) - qGreen(c)) < 8 && std::abs(qGreen(c) - qBlue(c)) < 8;
}

// Runs an outside reader in the C locale and returns what it printed. ImageMagick finds its
// coders by names it lowers in the locale, so that under a Turkish one "GIF" is no format at all.
QString ask(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables; the rest of the environment is passed on, so
    // programs are still found through PATH.
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that is missing, runs over 30 seconds or exits with an error gives a text starting
    // "failed: ". No caller expects such a text, so its comparison fails and can show the reason.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + QString::fromLocal8Bit(process.readAllStandardError());
    // The final line break must go, or splitting the listing would yield an extra empty line and
    // exact comparisons would fail.
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// One image of the icon: size and depth as the directory states them, and a copy of its bytes from
// the 40-byte bitmap header to the end of the mask.
struct IconEntry {
    int width, height, bits;
    QByteArray body;
};

// The count stands at offset 4 and the 16-byte records start at 6, so the third begins at 38.
// Within a record the length is at 8 and the file offset at 12. Since mid() cuts a body that would
// run past the end of the file, a truncated last image shows up in the size check of iconImages.
QList<IconEntry> iconEntries(const QByteArray& ico) {
    QList<IconEntry> entries;
    for (int i = 0; i < u16(ico, 4); ++i) {
        const qsizetype at = 6 + 16 * i;
        // A side of 256 does not fit in a byte and is stored as 0. The casts matter because char
        // may be signed, and 200 would then read as -56.
        entries.append({quint8(ico[at]) ? quint8(ico[at]) : 256,
                        quint8(ico[at + 1]) ? quint8(ico[at + 1]) : 256, u16(ico, at + 6),
                        ico.mid(u32(ico, at + 12), u32(ico, at + 8))});
    }
    return entries;
}

// Bitmap rows are padded to whole groups of 32 bits. A mask row of 48 pixels at 1 bit gives (48 +
// 31) / 32 = 2 groups, so 8 bytes rather than 6.
int rowBytes(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// The colour of pixel (x, y), top-down, of an icon image body.
QRgb iconPixel(const IconEntry& e, int x, int y) {
    // The pixels follow the header, and at 8 bits also a palette of 256 four-byte colours. Any
    // depth other than 8 is read as 32 bits.
    const qsizetype pixels = 40 + (e.bits == 8 ? 256 * 4 : 0);
    // Rows are stored bottom-up, so y = 0 is the last one. For 48 by 48 at 32 bits it starts at 40
    // + 47 * 192 = 9064.
    const qsizetype row = pixels + qsizetype(e.height - 1 - y) * rowBytes(e.width, e.bits);
    if (e.bits == 8) {
        // The pixel byte is an index into the palette, whose colours are stored blue, green, red
        // and an unused byte. qRgb makes the result opaque.
        const qsizetype entry = 40 + 4 * quint8(e.body[row + x]);
        return qRgb(quint8(e.body[entry + 2]), quint8(e.body[entry + 1]), quint8(e.body[entry]));
    }
    const qsizetype p = row + 4 * x;
    return qRgba(quint8(e.body[p + 2]), quint8(e.body[p + 1]), quint8(e.body[p]),
                 quint8(e.body[p + 3]));
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills the table for
// its namesake, which then runs once for each row.
class PictureFiles : public QObject {
    Q_OBJECT
private slots:
    void house_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QColor>("colour");
        // QColor takes such a number as opaque, which matters because comparing two colours
        // compares their alpha too.
        QTest::newRow("white") << "kuca_bela.bmp" << QColor(0xffffff);
        QTest::newRow("red") << "kuca_crvena.bmp" << QColor(0xff0000);
        QTest::newRow("blue") << "kuca_plava.bmp" << QColor(0x0000ff);
        QTest::newRow("green") << "kuca_zelena.bmp" << QColor(0x00ff00);
        QTest::newRow("yellow") << "kuca_zuta.bmp" << QColor(0xffff00);
    }
    // Goes through the header field by field, then every pixel, and only then lets Qt decode the
    // file. The offsets used for the pixels hold because the header checks come first.
    void house() {
        QFETCH(QString, file);
        QFETCH(QColor, colour);
        const QByteArray bmp = readPicture(file);
        // 54 bytes of headers and 32 rows of 96 bytes make 3126. A row of 32 * 3 bytes is already
        // a multiple of four and needs no padding.
        QCOMPARE(bmp.size(), 3126);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QCOMPARE(u32(bmp, 2), 3126u);
        QCOMPARE(u32(bmp, 10), 54u); // pixels right after the two headers
        QCOMPARE(u32(bmp, 14), 40u);
        QCOMPARE(int(u32(bmp, 18)), 32);
        QCOMPARE(int(u32(bmp, 22)), 32); // positive: rows stored bottom-up
        QCOMPARE(u16(bmp, 26), 1);
        QCOMPARE(u16(bmp, 28), 24);
        QCOMPARE(u32(bmp, 30), 0u); // no compression
        QCOMPARE(u32(bmp, 38), 0u); // resolution fields
        QCOMPARE(u32(bmp, 42), 0u);
        QCOMPARE(u32(bmp, 46), 0u); // no palette
        QCOMPARE(u32(bmp, 50), 0u);

        int house = 0, black = 0;
        for (int row = 0; row < 32; ++row)
            for (int column = 0; column < 32; ++column) {
                // Turns the top-down row into the stored bottom-up one: pixel (0, 0) lies at 54 +
                // 31 * 96 = 3030. The three bytes there are blue, green and red.
                const qsizetype at = 54 + (31 - row) * 96 + column * 3;
                const QColor pixel(quint8(bmp[at + 2]), quint8(bmp[at + 1]), quint8(bmp[at]));
                const QColor expected =
                    described::inHouse(column, row) ? colour : QColor(Qt::black);
                if (pixel != expected)
                    QFAIL(qPrintable(
                        QString("pixel %1,%2 is %3").arg(column).arg(row).arg(pixel.name())));
                // The counts depend on inHouse alone, so the totals below check that it agrees
                // with housePixels.
                ++(described::inHouse(column, row) ? house : black);
            }
        QCOMPARE(house, described::housePixels());
        QCOMPARE(black, 32 * 32 - described::housePixels());

        // Qt's own reader sees the same picture.
        const QImage image(QStringLiteral(PICTURES_DIR "/") + file);
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(image.pixelColor(15, 6), colour);
        QCOMPARE(image.pixelColor(11, 19), QColor(Qt::black));
    }

    // Besides the six records, this shows that the image bodies fill the rest of the file with no
    // gap, overlap or trailing byte.
    void iconDirectory() {
        const QByteArray ico = readPicture("icon.ico");
        QCOMPARE(u16(ico, 0), 0);
        QCOMPARE(u16(ico, 2), 1);
        const QList<IconEntry> entries = iconEntries(ico);
        const QList<std::pair<int, int>> expected{{48, 8},  {32, 8},  {16, 8},
                                                  {48, 32}, {32, 32}, {16, 32}};
        QCOMPARE(entries.size(), expected.size());
        // Six records end at 6 + 96 = 102, where the first body must start; each body then moves
        // the expected offset on by its length.
        qsizetype end = 6 + 16 * entries.size();
        for (int i = 0; i < entries.size(); ++i) {
            const IconEntry& e = entries[i];
            QCOMPARE(e.width, expected[i].first);
            QCOMPARE(e.height, expected[i].first);
            QCOMPARE(e.bits, expected[i].second);
            QCOMPARE(u16(ico, 6 + 16 * i + 4), 1);               // planes
            QCOMPARE(qsizetype(u32(ico, 6 + 16 * i + 12)), end); // images follow in order
            end += e.body.size();
        }
        QCOMPARE(end, ico.size());
    }

    // The rows carry only an index into iconEntries, so the names must stay in directory order:
    // index 3 is 48 pixels at 32 bits.
    void iconImages_data() {
        QTest::addColumn<int>("index");
        const char* names[] = {"48 at 8 bits",  "32 at 8 bits",  "16 at 8 bits",
                               "48 at 32 bits", "32 at 32 bits", "16 at 32 bits"};
        for (int i = 0; i < 6; ++i)
            QTest::newRow(names[i]) << i;
    }
    // Adds up the parts a body must consist of: header, palette, colour rows and mask rows. For 16
    // pixels at 8 bits that is 40 + 1024 + 256 + 64 = 1384 bytes.
    void iconImages() {
        QFETCH(int, index);
        // The entry is copied, because the list it comes from is a temporary that is gone after
        // this statement.
        const IconEntry e = iconEntries(readPicture("icon.ico"))[index];
        const QByteArray& b = e.body;
        QCOMPARE(u32(b, 0), 40u);
        QCOMPARE(int(u32(b, 4)), e.width);
        QCOMPARE(int(u32(b, 8)), 2 * e.height); // image and mask
        QCOMPARE(u16(b, 12), 1);
        QCOMPARE(int(u16(b, 14)), e.bits);
        QCOMPARE(u32(b, 16), 0u); // an uncompressed bitmap, not PNG
        const qsizetype palette = e.bits == 8 ? 256 * 4 : 0;
        const qsizetype xorSize = qsizetype(rowBytes(e.width, e.bits)) * e.height;
        const qsizetype andSize = qsizetype(rowBytes(e.width, 1)) * e.height;
        QCOMPARE(b.size(), 40 + palette + xorSize + andSize);
        // A mask bit of 1 would leave the background showing, so the whole tail must be zero, its
        // row padding included.
        QVERIFY2(b.right(andSize).count('\0') == andSize, "the mask hides a pixel");
        // Only the 32-bit images store alpha; for 8 bits iconPixel returns 255 in any case.
        if (e.bits == 32)
            for (int y = 0; y < e.height; ++y)
                for (int x = 0; x < e.width; ++x)
                    QCOMPARE(qAlpha(iconPixel(e, x, y)), 255);
    }

    // Each 8-bit image is a reduction of the 32-bit one of its size, with a palette of its own.
    void iconPalettesReduceTheTrueColourImages() {
        const QList<IconEntry> entries = iconEntries(readPicture("icon.ico"));
        QList<QByteArray> palettes;
        // Entries i and i + 3 have the same size: 0 and 3 are 48 pixels, 1 and 4 are 32, 2 and 5
        // are 16.
        for (int i = 0; i < 3; ++i) {
            const IconEntry &reduced = entries[i], &full = entries[i + 3];
            palettes.append(reduced.body.mid(40, 1024));
            double error = 0;
            for (int y = 0; y < full.height; ++y)
                for (int x = 0; x < full.width; ++x) {
                    const QRgb a = iconPixel(reduced, x, y), c = iconPixel(full, x, y);
                    // The difference is summed over the three channels. A pixel off by 5 in each
                    // gives 15, well under the limit of 60, but if all pixels were so the mean of
                    // 15 would break the limit of 10.
                    const int d = std::abs(qRed(a) - qRed(c)) + std::abs(qGreen(a) - qGreen(c)) +
                                  std::abs(qBlue(a) - qBlue(c));
                    QVERIFY2(d < 60, qPrintable(QString("%1,%2 strays").arg(x).arg(y)));
                    error += d;
                }
            const double mean = error / (full.width * full.height);
            QVERIFY2(mean < 10, qPrintable(QString("mean error %1").arg(mean)));
        }
        QVERIFY(palettes[0] != palettes[1] && palettes[1] != palettes[2]);
    }

    // The 48-pixel tick: bright green around #64B13E over columns 17-43, rows 22-43, with its
    // vertex near column 30 on the bottom row; all else is the grey portrait.
    void iconTick_data() {
        QTest::addColumn<int>("index");
        // Entries 0 and 3 are the 48-pixel images, the size for which the box and row numbers of
        // the test hold.
        QTest::newRow("8 bits") << 0;
        QTest::newRow("32 bits") << 3;
    }
    void iconTick() {
        QFETCH(int, index);
        const IconEntry e = iconEntries(readPicture("icon.ico"))[index];
        QRect box;
        int mainTone = 0;
        std::set<int> bottomRow;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const QRgb c = iconPixel(e, x, y);
                if (isGrey(c))
                    continue;
                // The box starts as a null rectangle, which a union ignores, and so grows into the
                // smallest one around all coloured pixels.
                box |= QRect(x, y, 1, 1);
                // The distance is summed over the channels: (0x60, 0xb0, 0x40) is 4 + 1 + 2 = 7
                // away and counts as the main tone.
                if (std::abs(qRed(c) - 0x64) + std::abs(qGreen(c) - 0xb1) +
                        std::abs(qBlue(c) - 0x3e) <
                    12)
                    ++mainTone;
                if (y == 43)
                    bottomRow.insert(x);
            }
        // Both corner points are inside the rectangle, so the tick is 27 pixels wide and 22 high.
        QCOMPARE(box, QRect(QPoint(17, 22), QPoint(43, 43)));
        QVERIFY2(mainTone > 60, qPrintable(QString("%1 pixels of the main tone").arg(mainTone)));
        // Must come before the next check, since an empty set has no first or last element. The
        // set is ordered, so these are the leftmost and rightmost columns.
        QVERIFY(!bottomRow.empty());
        QVERIFY(*bottomRow.begin() >= 28 && *bottomRow.rbegin() <= 32);
    }

    void iconAsOthersReadIt() {
        const QString listing = ask("icotool", {"-l", PICTURES_DIR "/icon.ico"});
        const QStringList lines = listing.split('\n');
        // Guards the indexing below, and also catches a missing icotool, for which ask returns a
        // single "failed: " line.
        QCOMPARE(lines.size(), 6);
        const char* expected[] = {"--width=48 --height=48 --bit-depth=8 --palette-size=256",
                                  "--width=32 --height=32 --bit-depth=8 --palette-size=256",
                                  "--width=16 --height=16 --bit-depth=8 --palette-size=256",
                                  "--width=48 --height=48 --bit-depth=32",
                                  "--width=32 --height=32 --bit-depth=32",
                                  "--width=16 --height=16 --bit-depth=32"};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(lines[i].contains(expected[i]), qPrintable(lines[i]));

        QImageReader reader(PICTURES_DIR "/icon.ico");
        QCOMPARE(reader.imageCount(), 6);
    }

    // Walks the file block by block to the trailer, so that each extension and image is seen, then
    // compares the result with two decoders.
    void logo() {
        const QByteArray gif = readPicture("logo.gif");
        QCOMPARE(gif.left(6), QByteArray("GIF89a"));
        QCOMPARE(u16(gif, 6), 110);
        QCOMPARE(u16(gif, 8), 40);
        const quint8 flags = quint8(gif[10]);
        QVERIFY(flags & 0x80);     // a global colour table ...
        QCOMPARE(flags & 0x07, 4); // ... of 2^(4+1) = 32 colours
        // The signature takes 6 bytes, the screen descriptor 7 and the colour table 96, so the
        // first block is at 109.
        qsizetype at = 13 + 32 * 3;
        int frames = 0;
        while (at < gif.size() && quint8(gif[at]) != 0x3b) {
            const quint8 block = quint8(gif[at]);
            if (block == 0x21) { // an extension: none may declare a transparent colour
                // 0xf9 marks a graphic control extension. Its flags follow the introducer, label
                // and size bytes, and bit 0 declares a transparent colour.
                if (quint8(gif[at + 1]) == 0xf9)
                    QVERIFY2(!(quint8(gif[at + 3]) & 1), "a transparent colour");
                at += 2;
            } else {
                QCOMPARE(block, quint8(0x2c));
                ++frames;
                QCOMPARE(u16(gif, at + 5), 110);
                QCOMPARE(u16(gif, at + 7), 40);
                const quint8 image = quint8(gif[at + 9]);
                QVERIFY2(!(image & 0x40), "interlaced");
                QVERIFY2(!(image & 0x80), "a local colour table");
                at += 11; // past the descriptor and the LZW code size
            }
            // Each sub-block is a length byte and that many data bytes, and a length of 0 ends the
            // chain: a full one of 255 moves on by 256.
            while (quint8(gif[at]) != 0) // data sub-blocks
                at += 1 + quint8(gif[at]);
            ++at;
        }
        QCOMPARE(frames, 1);
        // The walk must have stopped on the trailer, and the trailer must be the last byte.
        QCOMPARE(at, gif.size() - 1);

        const QImage image(PICTURES_DIR "/logo.gif");
        QCOMPARE(image.size(), QSize(110, 40));
        for (QPoint corner : {QPoint(0, 0), QPoint(109, 0), QPoint(0, 39), QPoint(109, 39)})
            QCOMPARE(image.pixelColor(corner), QColor(Qt::white));
        QCOMPARE(ask("identify", {"-format", "%m %w %h %n", PICTURES_DIR "/logo.gif"}),
                 QString("GIF 110 40 1"));
    }

    void photograph() {
        const QByteArray jpg = readPicture("photograph.jpg");
        QCOMPARE(be16(jpg, 0), 0xffd8);
        QCOMPARE(be16(jpg, 2), 0xffe0); // JFIF APP0 first
        // The length is given because the identifier includes a zero byte, at which a plain C
        // string would end.
        QCOMPARE(jpg.mid(6, 5), QByteArray("JFIF\0", 5));
        int frames = 0, scans = 0;
        qsizetype at = 2;
        while (at + 4 <= jpg.size()) {
            QCOMPARE(quint8(jpg[at]), quint8(0xff));
            const quint8 marker = quint8(jpg[at + 1]);
            // The length counts its own two bytes but not the two of the marker, hence the step of
            // 2 + length below.
            const quint16 length = be16(jpg, at + 2);
            // These markers start frames of other kinds, such as progressive ones. 0xc4, 0xc8 and
            // 0xcc lie in the same range but start no frame.
            if (marker >= 0xc1 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                marker != 0xcc)
                QFAIL("a frame other than baseline");
            if (marker == 0xc0) {
                ++frames;
                QCOMPARE(quint8(jpg[at + 4]), quint8(8));
                QCOMPARE(be16(jpg, at + 5), 104);
                QCOMPARE(be16(jpg, at + 7), 125);
                QCOMPARE(quint8(jpg[at + 9]), quint8(3));
                // Each component takes three bytes from at + 10, its sampling being the second, so
                // at + 11, 14 and 17 are read. 0x11 means 1x1: colour is stored at full
                // resolution.
                for (int c = 0; c < 3; ++c)
                    QCOMPARE(quint8(jpg[at + 11 + 3 * c]), quint8(0x11));
            }
            if (marker == 0xda) {
                ++scans;
                break; // entropy-coded data follows to the end
            }
            at += 2 + length;
        }
        QCOMPARE(frames, 1);
        QCOMPARE(scans, 1);
        // The walk stops at the first scan, so this search is what rules out a second one later in
        // the data.
        QCOMPARE(jpg.count(QByteArray("\xff\xda", 2)), 1);
        QCOMPARE(be16(jpg, jpg.size() - 2), 0xffd9);

        const QImage image(PICTURES_DIR "/photograph.jpg");
        QCOMPARE(image.size(), QSize(125, 104));
        for (int x = 120; x < 125; ++x)
            for (int y = 0; y < 104; ++y)
                QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
        // The fade: far from white before it, lighter across it.
        auto columnBrightness = [&](int x) {
            int sum = 0;
            for (int y = 0; y < 104; ++y)
                sum += qGray(image.pixel(x, y));
            return sum / 104;
        };
        QVERIFY(columnBrightness(95) < 200);
        QVERIFY(columnBrightness(95) < columnBrightness(108));
        QVERIFY(columnBrightness(108) < columnBrightness(116));
        QCOMPARE(ask("identify", {"-format", "%m %w %h %[jpeg:sampling-factor]",
                                  PICTURES_DIR "/photograph.jpg"}),
                 QString("JPEG 125 104 1x1,1x1,1x1"));
    }
};

// Makes an application object without a GUI, so the tests need no display; QImage works without
// one.
QTEST_GUILESS_MAIN(PictureFiles)
#include "test_picture_files.moc"
