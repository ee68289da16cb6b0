// The window at the scale factor the test runs with (QT_SCALE_FACTOR): the whole layout in
// proportion, and house pictures drawn with whole-pixel edges in their two colours only.
#include "window_fixture.h"

#include "described.h"

#include <QtTest>

using testing::WindowFixture;

class Scaling : public QObject {
    Q_OBJECT
    double scale = 1;

    // The grabbed window's pixel at a place given in device-independent pixels.
    static QColor at(const QImage& shot, double scale, double x, double y) {
        return shot.pixelColor(int(x * scale), int(y * scale));
    }

private slots:
    void initTestCase() {
        scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        QVERIFY(scale >= 1);
    }

    void windowScalesInProportion() {
        WindowFixture f;
        QCOMPARE(f.window().devicePixelRatioF(), scale);
        const QImage shot = f.window().grab().toImage();
        const QSize client = described::clientPixels("FRM_Main");
        QCOMPARE(shot.size(),
                 QSize(qRound(client.width() * scale), qRound(client.height() * scale)));
        for (int n = 1; n <= 5; ++n) {
            const QRect tile =
                described::pixels(described::control("FRM_Main", QString("LBL_Kuca_%1").arg(n)));
            const QRect box =
                described::pixels(described::control("FRM_Main", QString("PIC_Kuca_%1").arg(n)));
            QCOMPARE(at(shot, scale, tile.left() + 2, tile.bottom() - 4),
                     QColor(Qt::black)); // the tile
            QCOMPARE(at(shot, scale, box.center().x(), box.center().y()),
                     QColor(Qt::black)); // its empty box
            QVERIFY(at(shot, scale, tile.center().x(), tile.bottom() + 5) !=
                    QColor(Qt::black)); // the gap below
        }
        const QPoint header = described::headerGround();
        QCOMPARE(at(shot, scale, header.x(), header.y()), QColor(Qt::white)); // the header strip
    }

    void housePicturesKeepWholePixels_data() {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QColor>("rgb");
        const QJsonObject colours = described::facts()["colours"].toObject();
        for (const QString word : {"Crvena", "Bela", "Zuta"})
            QTest::newRow(qPrintable(word)) << word << QColor(colours[word].toString());
    }
    void housePicturesKeepWholePixels() {
        QFETCH(QString, colour);
        QFETCH(QColor, rgb);
        WindowFixture f;
        f.pickByKeys("CMB_2_Boja", colour);
        const QImage box = f.w("PIC_Kuca_2")->grab().toImage();
        const QSize size = described::pixels(described::control("FRM_Main", "PIC_Kuca_2")).size();
        QCOMPARE(box.size(), size * scale);
        int house = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                const QColor c = box.pixelColor(x, y);
                if (c == rgb)
                    ++house;
                else if (c != QColor(Qt::black))
                    QFAIL(qPrintable(
                        QString("a blended pixel %1 at %2,%3").arg(c.name()).arg(x).arg(y)));
            }
        // The house's pixels, each drawn as a block of scale x scale device pixels.
        const double drawn = described::housePixels() * scale * scale;
        QVERIFY2(std::abs(house - drawn) <= drawn * 0.1, qPrintable(QString::number(house)));
        // The apex is one picture pixel wide, the eaves nineteen.
        auto runAt = [&](double row) {
            int run = 0;
            for (int x = 0; x < box.width(); ++x)
                run += box.pixelColor(x, int((row + 0.5) * scale)) == rgb;
            return run;
        };
        QVERIFY(std::abs(runAt(15) - 19 * scale) <= 1);
        QVERIFY(std::abs(runAt(6) - scale) <= 1);
    }
};

QTEST_MAIN(Scaling)
#include "test_scaling.moc"
