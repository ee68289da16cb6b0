// The window at the scale factor the test runs with (QT_SCALE_FACTOR): the whole layout in
// proportion, and house pictures drawn with whole-pixel edges in their two colours only.
#include "window_fixture.h"

#include "puzzle_data.h"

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
        QCOMPARE(shot.size(), QSize(qRound(657 * scale), qRound(457 * scale)));
        for (int n = 1; n <= 5; ++n) {
            const double x = 8 + 80 * (n - 1);
            QCOMPARE(at(shot, scale, x + 2, 140), QColor(Qt::black));   // the tile
            QCOMPARE(at(shot, scale, x + 60, 120), QColor(Qt::black));  // its empty box
            QVERIFY(at(shot, scale, x + 36, 150) != QColor(Qt::black)); // the gap below
        }
        QCOMPARE(at(shot, scale, 420, 30), QColor(Qt::white)); // the header strip
    }

    void housePicturesKeepWholePixels_data() {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QColor>("rgb");
        QTest::newRow("red") << "Crvena" << QColor(Qt::red);
        QTest::newRow("white") << "Bela" << QColor(Qt::white);
        QTest::newRow("yellow") << "Zuta" << QColor(Qt::yellow);
    }
    void housePicturesKeepWholePixels() {
        QFETCH(QString, colour);
        QFETCH(QColor, rgb);
        WindowFixture f;
        f.pickByKeys("CMB_2_Boja", colour);
        const QImage box = f.w("PIC_Kuca_2")->grab().toImage();
        QCOMPARE(box.size(), QSize(qRound(33 * scale), qRound(33 * scale)));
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
        // The 236 house pixels, each drawn as a block of scale x scale device pixels.
        QVERIFY(std::abs(house - 236 * scale * scale) <= 236 * scale * scale * 0.1);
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
