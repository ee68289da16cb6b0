// Starts the built game on a real X server and plays a short game with real key presses,
// checking the window from screenshots and saving them.
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>

#include <functional>

namespace {

// Runs xdotool and returns what it printed.
QString xdotool(const QStringList& arguments) {
    QProcess p;
    p.start("xdotool", arguments);
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The newest visible window whose title matches, or 0 once `seconds` have passed.
WId findWindow(const QString& title, int seconds = 10) {
    QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        const QStringList ids =
            xdotool({"search", "--onlyvisible", "--name", title}).split('\n', Qt::SkipEmptyParts);
        if (!ids.isEmpty())
            return WId(ids.last().toULongLong());
        QTest::qWait(50);
    }
    return 0;
}

bool gone(const QString& title, int seconds = 10) {
    QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        if (xdotool({"search", "--onlyvisible", "--name", title}).isEmpty())
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Real key presses (XTEST) to a window given the input focus first: with no window manager,
// nothing hands the focus back to the main window when a modal box closes.
void keys(WId window, const QStringList& names) {
    xdotool({"windowfocus", "--sync", QString::number(window)});
    QTest::qWait(100);
    xdotool(QStringList{"key", "--delay", "30"} + names);
    QTest::qWait(200);
}

QImage grab(WId window) {
    QTest::qWait(200); // let the window repaint
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

QImage grabScreen() {
    QTest::qWait(200);
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// A grab of the window once `ready` holds for it, or the last grab after five seconds: the
// program may still be painting, slower in the sanitizer build.
QImage grabWhen(WId window, const std::function<bool(const QImage&)>& ready) {
    QDeadlineTimer deadline(5000);
    QImage shot = grab(window);
    while (!ready(shot) && !deadline.hasExpired()) {
        QTest::qWait(100);
        shot = grab(window);
    }
    return shot;
}

void save(const QImage& image, const QString& name) {
    QDir().mkpath(SCREENSHOT_DIR);
    QVERIFY(image.save(QString(SCREENSHOT_DIR "/") + name));
}

// Left edge of house n's column.
int houseX(int n) {
    return 8 + 80 * (n - 1);
}

} // namespace

class DesktopWindow : public QObject {
    Q_OBJECT

    QProcess game;
    WId main = 0;

private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run under with_xvfb.sh");
        game.setProgram(GAME_PATH);
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start();
        QVERIFY(game.waitForStarted());
        main = findWindow("^Trobekov test inteligencije \\(by ");
        QVERIFY(main);
    }

    void startedWindow() {
        const QImage shot = grabWhen(main, [](const QImage& s) {
            return s.size() == QSize(657, 457) && s.pixelColor(420, 30) == QColor(Qt::white) &&
                   s.pixelColor(houseX(5) + 2, 140) == QColor(Qt::black);
        });
        save(shot, "main-window.png");
        QCOMPARE(shot.size(), QSize(657, 457));
        // The white header strip with only its lower border showing.
        for (QPoint p : {QPoint(2, 2), QPoint(420, 30), QPoint(654, 50)})
            QCOMPARE(shot.pixelColor(p), QColor(Qt::white));
        // The frame ends at row 56 with its etched border; below it the window's own colour.
        QVERIFY(qGray(shot.pixel(300, 55)) < 200);
        QVERIFY(shot.pixelColor(300, 58) != QColor(Qt::white));
        // Five black house tiles with their boxes, captions in white.
        for (int n = 1; n <= 5; ++n) {
            for (QPoint p : {QPoint(houseX(n) + 2, 140), QPoint(houseX(n) + 72, 98),
                             QPoint(houseX(n) + 56, 128)})
                QCOMPARE(shot.pixelColor(p), QColor(Qt::black));
            int white = 0;
            for (int y = 97; y < 110; ++y)
                for (int x = houseX(n); x < houseX(n) + 40; ++x)
                    white += qGray(shot.pixel(x, y)) > 200;
            QVERIFY2(white > 10, "no caption on a house tile");
        }
    }

    void coloursPaintTheHouses() {
        // The focus starts on house 1's colour list; Tab walks house 1's five lists and then
        // house 2's four.
        keys(main, {"Down", "Down", "Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Down", "Down",
                    "Tab", "Tab", "Tab", "Tab", "Down", "Down", "Down", "Down"});
        const QImage shot = grabWhen(main, [](const QImage& s) {
            return s.pixelColor(houseX(3) + 40 + 15, 112 + 12) == QColor(Qt::green);
        });
        save(shot, "colours-chosen.png");
        const QColor expected[] = {Qt::red, Qt::blue, Qt::green, Qt::black, Qt::black};
        for (int n = 1; n <= 5; ++n) {
            // Row 12 of a house picture is house-coloured from column 9 to 21.
            QCOMPARE(shot.pixelColor(houseX(n) + 40 + 15, 112 + 12), expected[n - 1]);
            QCOMPARE(shot.pixelColor(houseX(n) + 40 + 2, 112 + 2), QColor(Qt::black));
        }
    }

    void checkShowsAMessage() {
        keys(main, {"Return"});
        const WId box = findWindow("^Trbekov test inteligencije$");
        QVERIFY(box);
        save(grabScreen(), "message-open.png");
        keys(box, {"Return"});
        QVERIFY(gone("^Trbekov test inteligencije$"));
    }

    void aboutDialog() {
        keys(main, {"alt+o"});
        const WId about = findWindow("^O programu$");
        QVERIFY(about);
        const QImage shot = grab(about);
        QCOMPARE(shot.size(), QSize(365, 355));
        save(grabScreen(), "about-open.png");
        keys(about, {"Escape"});
        QVERIFY(gone("^O programu$"));
    }

    void exitEndsTheGame() {
        keys(main, {"alt+i"});
        QVERIFY(game.state() == QProcess::NotRunning || game.waitForFinished(10000));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }

    void cleanupTestCase() {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
    }
};

QTEST_MAIN(DesktopWindow)
#include "test_desktop_window.moc"
