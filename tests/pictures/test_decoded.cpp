// The pixels the build decoded into the program are the pictures' files as Qt's own image
// readers decode them: every image of every file of the asset table, in order.
#include "pictures.h"

#include <QImageReader>
#include <QtTest>

class Decoded : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheFiles_data() {
        QTest::addColumn<int>("asset");
        QTest::addColumn<int>("index");
        for (const assets::AssetInfo& a : assets::table) {
            const int images = pictures::imageCount(a.asset);
            QVERIFY2(images >= 1, a.file.data());
            for (int i = 0; i < images; ++i)
                QTest::addRow("%s, image %d", a.file.data(), i) << int(a.asset) << i;
        }
    }
    void sameAsTheFiles() {
        QFETCH(int, asset);
        QFETCH(int, index);
        const auto& info = assets::info(assets::Asset(asset));
        QImageReader reader(QString(PICTURES_DIR "/") + info.file.data());
        QVERIFY(reader.jumpToImage(index) || index == 0);
        const QImage file = reader.read();
        QVERIFY2(!file.isNull(), qPrintable(reader.errorString()));
        const QImage built = pictures::image(assets::Asset(asset), index);
        QCOMPARE(built.size(), file.size());
        QCOMPARE(built.hasAlphaChannel(), file.hasAlphaChannel());
        QCOMPARE(built, file.convertToFormat(built.format()));
    }

    // The headers' icon at each of its sizes is its true-colour image, whose pixels the PNG of
    // that size holds too, not the 8-bit one of the same size.
    void iconBySize_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48})
            QTest::addRow("%d pixels", size) << size;
    }
    void iconBySize() {
        QFETCH(int, size);
        const QImage png(QString(PICTURES_DIR "/icon-%1.png").arg(size));
        QVERIFY(!png.isNull());
        const QImage shown = pictures::iconImage(size);
        QCOMPARE(shown.size(), QSize(size, size));
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 png.convertToFormat(QImage::Format_ARGB32));
    }

    // The icon file holds six images and no more are made up; the houses are 32-pixel opaque
    // squares in their own colour.
    void counts() {
        QCOMPARE(pictures::imageCount(assets::Asset::Icon), 6);
        QVERIFY(pictures::image(assets::Asset::Icon, 6).isNull());
        for (const assets::AssetInfo& a : assets::table) {
            if (a.colourWord.empty())
                continue;
            const QImage house = pictures::image(a.asset);
            QCOMPARE(house.size(), QSize(32, 32));
            QCOMPARE(house.pixel(15, 12) & 0xffffff, a.paint);
        }
    }
};

QTEST_GUILESS_MAIN(Decoded)
#include "test_decoded.moc"
