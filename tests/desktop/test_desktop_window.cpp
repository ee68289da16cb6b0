// Starts the built game on a real X server and plays a short game with real key presses,
// checking the window from screenshots and saving them.
#include "described.h"
#include "release.h"
#include "x_window.h"

#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

#include <functional>

namespace {

using namespace x_window;

// The newest visible window whose title matches, or 0 if none comes.
WId findWindow(const QString& title) {
    WId found = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QStringList ids = xdotool({"search", "--onlyvisible", "--name", title})
                                        .split('\n', Qt::SkipEmptyParts);
            found = ids.isEmpty() ? 0 : WId(ids.last().toULongLong());
            return found != 0;
        },
        waitLimit);
    return found;
}

bool gone(const QString& title) {
    return QTest::qWaitFor(
        [&] {
            return xdotool({"search", "--onlyvisible", "--name", title}).isEmpty();
        },
        waitLimit);
}

// A turn of the mouse wheel over a point of the window: button 4 up, 5 down.
void wheel(WId window, QPoint at, int button) {
    xdotool({"mousemove", "--window", QString::number(window), QString::number(at.x()),
             QString::number(at.y()), "click", QString::number(button)});
}

// A window's place on the screen, as xdotool reads it.
QRect placeOnScreen(WId window) {
    const QString geometry = xdotool({"getwindowgeometry", QString::number(window)});
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Position: (-?\d+),(-?\d+).*Geometry: (\d+)x(\d+))",
                           QRegularExpression::DotMatchesEverythingOption)
            .match(geometry);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
            m.captured(4).toInt()};
}

// A grab of the window once `ready` holds for it, or the last grab after the wait: the
// program may still be painting, slower in the sanitizer build and on a loaded machine.
QImage grabWhen(WId window, const std::function<bool(const QImage&)>& ready) {
    QImage shot = grab(window);
    (void)QTest::qWaitFor(
        [&] {
            shot = grab(window);
            return ready(shot);
        },
        waitLimit);
    return shot;
}

// A control's place in FRM_Main, in pixels.
QRect placeOf(const QString& name) {
    return described::pixels(described::control("FRM_Main", name));
}

// A window's title as a pattern for findWindow and gone: the whole title, exactly.
QString titlePattern(const QString& title) {
    return "^" + QRegularExpression::escape(title) + "$";
}

// The house picture's colour in house n's box, at a pixel of the picture's house: the first of
// its middle row.
QColor houseColour(const QImage& shot, int n) {
    const QRect box = placeOf(QString("PIC_Kuca_%1").arg(n));
    const int row = described::housePictureSize() / 2;
    int column = 0;
    while (column < described::housePictureSize() && !described::inHouse(column, row))
        ++column;
    return shot.pixelColor(box.left() + column, box.top() + row);
}

// A colour word's house colour.
QColor colourOf(const QString& word) {
    return QColor(described::facts()["colours"].toObject()[word].toString());
}

// The titles the window manager shows, both properties, exactly.
void compareTitles(WId window, const QString& title) {
    QCOMPARE(titleProperty(window, "_NET_WM_NAME"), title);
    QCOMPARE(titleProperty(window, "WM_NAME"), title);
}

// The main window's title: the described start, then the maker's credit.
const QString mainTitle =
    described::form("FRM_Main")["captionStart"].toString() +
    QString::fromUtf8(release::maker.data(), qsizetype(release::maker.size())) + ")";
const QString messageTitle = described::message("title");
const QString aboutTitle = described::form("FRM_O")["caption"].toString();

// The house tiles are painted: the header's white and house 5's black tile show.
bool painted(const QImage& shot) {
    const QRect tile = placeOf("LBL_Kuca_5");
    return shot.size() == described::clientPixels("FRM_Main") &&
           shot.pixelColor(described::headerGround()) == QColor(Qt::white) &&
           shot.pixelColor(tile.bottomLeft() + QPoint(2, -4)) == QColor(Qt::black);
}

// The keys that pick red, blue and green for houses 1 to 3 from the focus the game starts with,
// on the first tab stop: Tab walks the tab order, and Down steps a list from nothing to its
// first entry and on. They leave the focus on house 3's colour list.
QStringList pickThreeColours() {
    const QStringList order = described::tabOrder("FRM_Main");
    const QStringList colours = described::entries("Boja");
    QStringList keys;
    qsizetype at = 0;
    const std::pair<int, QString> picks[] = {{1, "Crvena"}, {2, "Plava"}, {3, "Zelena"}};
    for (const auto& [house, word] : picks) {
        for (const qsizetype stop = order.indexOf(QString("CMB_%1_Boja").arg(house)); at < stop;
             ++at)
            keys << "Tab";
        for (qsizetype i = 0; i <= colours.indexOf(word); ++i)
            keys << "Down";
    }
    return keys;
}

// The key that presses a button of the main window: Alt and its caption's marked letter.
QString access(const QString& button) {
    const QString caption = described::control("FRM_Main", button)["caption"].toString();
    return QString("alt+") + caption.at(caption.indexOf(QChar('&')) + 1).toLower();
}

bool house3Green(const QImage& shot) {
    return houseColour(shot, 3) == colourOf("Zelena");
}

} // namespace

// Each slot plays a game of its own, started for it and ended after it, so that it begins from
// an empty board with the focus where the game puts it, and can be run alone. Once one has
// failed, the rest are skipped: a fault that one shows, most of them show, each only once its
// waits have run out.
class DesktopWindow : public QObject {
    Q_OBJECT

    QProcess game;
    WId main = 0;
    QString failed; // the first slot that failed

    // Ends the game as a player does, with Izlaz, and checks that it ended cleanly (in the
    // sanitizer build, a leak found at exit fails the exit code).
    void endWithIzlaz() {
        keys(main, {access("CMD_Izlaz")});
        QVERIFY(game.state() == QProcess::NotRunning || game.waitForFinished(waitLimit));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }

private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run under with_session.sh");
    }

    void init() {
        if (!failed.isEmpty())
            QSKIP(qPrintable(failed + " failed: the rest would wait out their limits"));
        game.setProgram(GAME_PATH);
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start();
        QVERIFY(game.waitForStarted());
        main = findWindow(titlePattern(::mainTitle));
        QVERIFY(main);
        QVERIFY(painted(grabWhen(main, painted)));
    }

    void cleanup() {
        if (QTest::currentTestFailed() && failed.isEmpty())
            failed = QTest::currentTestFunction();
        if (game.state() != QProcess::NotRunning) {
            if (!QTest::currentTestFailed())
                endWithIzlaz();
            if (game.state() != QProcess::NotRunning) {
                game.kill();
                game.waitForFinished();
            }
        }
        // No window of this game is left to be found by the next.
        QVERIFY(gone(titlePattern(::mainTitle)));
    }

    void mainTitle() { compareTitles(main, ::mainTitle); }

    void startedWindow() {
        const QImage shot = grabWhen(main, painted);
        save(shot, "main-window.png");
        QCOMPARE(shot.size(), described::clientPixels("FRM_Main"));
        // The white header strip with only its lower border showing: white in the client
        // area's top corners and between the title and the logo, its etched border on its last
        // row, and below it the window's own colour.
        const QRect header = placeOf("Frame2"); // overhanging the client area
        const QRect client(QPoint(0, 0), shot.size());
        for (QPoint p : {client.topLeft() + QPoint(2, 2), described::headerGround(),
                         QPoint(client.right() - 2, header.bottom() - 6)})
            QCOMPARE(shot.pixelColor(p), QColor(Qt::white));
        const int middle = client.center().x();
        QVERIFY(qGray(shot.pixel(middle, header.bottom() - 1)) < 200);
        QVERIFY(shot.pixelColor(middle, header.bottom() + 2) != QColor(Qt::white));
        // Five black house tiles with their boxes, captions in white.
        for (int n = 1; n <= 5; ++n) {
            const QRect tile = placeOf(QString("LBL_Kuca_%1").arg(n));
            const QRect box = placeOf(QString("PIC_Kuca_%1").arg(n));
            for (QPoint p :
                 {tile.bottomLeft() + QPoint(2, -4), tile.topRight() + QPoint(0, 2), box.center()})
                QCOMPARE(shot.pixelColor(p), QColor(Qt::black));
            // The caption, in the tile's band above the box and left of it.
            int white = 0;
            for (int y = tile.top() + 1; y < box.top() - 2; ++y)
                for (int x = tile.left(); x < box.left(); ++x)
                    white += qGray(shot.pixel(x, y)) > 200;
            QVERIFY2(white > 10, "no caption on a house tile");
        }
    }

    void coloursPaintTheHouses() {
        keys(main, pickThreeColours());
        const QImage shot = grabWhen(main, house3Green);
        save(shot, "colours-chosen.png");
        const QColor expected[] = {colourOf("Crvena"), colourOf("Plava"), colourOf("Zelena"),
                                   Qt::black, Qt::black};
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(houseColour(shot, n), expected[n - 1]);
            // The picture's black ground, at the box's top left corner.
            QCOMPARE(
                shot.pixelColor(placeOf(QString("PIC_Kuca_%1").arg(n)).topLeft() + QPoint(2, 2)),
                QColor(Qt::black));
        }
    }

    // The wheel over a list without the focus picks nothing there; over the focused list (house
    // 3's colours, where the picks leave it) it steps to the next entry and paints.
    void wheelTurnsOnlyTheFocusedList() {
        keys(main, pickThreeColours());
        QVERIFY(house3Green(grabWhen(main, house3Green)));
        const QPoint house5Colours = placeOf("CMB_5_Boja").center(),
                     house3Colours = placeOf("CMB_3_Boja").center();
        wheel(main, house5Colours, 5);
        wheel(main, house5Colours, 4);
        wheel(main, house5Colours, 5);
        wheel(main, house3Colours, 5);
        const QImage shot =
            grabWhen(main, [](const QImage& s) { return houseColour(s, 3) == colourOf("Zuta"); });
        save(shot, "wheel.png");
        QCOMPARE(houseColour(shot, 3), colourOf("Zuta"));
        QCOMPARE(houseColour(shot, 5), QColor(Qt::black));
    }

    void checkShowsAMessage() {
        keys(main, {"Return"});
        const WId box = findWindow(titlePattern(messageTitle));
        QVERIFY(box);
        compareTitles(box, messageTitle);
        // Once painted, the box shows the window colour where an unpainted one is black.
        QVERIFY(QTest::qWaitFor([box] { return qGray(grab(box).pixel(5, 5)) > 100; }, waitLimit));
        save(grab(0), "message-open.png");
        keys(box, {"Return"});
        QVERIFY(gone(titlePattern(messageTitle)));
    }

    void aboutDialog() {
        keys(main, {access("CMD_O")});
        const WId about = findWindow(titlePattern(aboutTitle));
        QVERIFY(about);
        compareTitles(about, aboutTitle);
        const QSize client = described::clientPixels("FRM_O");
        const QImage shot = grabWhen(about, [&](const QImage& s) { return s.size() == client; });
        QCOMPARE(shot.size(), client);
        // Centred on the screen, not over the main window: half a pixel either way rounds.
        const QRect place = placeOnScreen(about);
        const QPoint off = place.center() - QGuiApplication::primaryScreen()->geometry().center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                 qPrintable(QString("About at %1,%2, %3,%4 off the screen's centre")
                                .arg(place.x())
                                .arg(place.y())
                                .arg(off.x())
                                .arg(off.y())));
        save(grab(0), "about-open.png");
        keys(about, {"Escape"});
        QVERIFY(gone(titlePattern(aboutTitle)));
    }

    void exitEndsTheGame() { endWithIzlaz(); }
};

QTEST_MAIN(DesktopWindow)
#include "test_desktop_window.moc"
