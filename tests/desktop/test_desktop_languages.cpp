// The built game on a real X server in each shipped language, chosen as a player's desktop
// asks for it, and in a language with no catalogue: the window title in the language's own letters,
// a whole game won with real key presses, and the game left with the language's own access key (Alt
// and a Cyrillic letter in Serbian), and the language it tells screen readers over AT-SPI.
// Screenshots of the window and of the won game are saved for each language.
#include "described.h"
#include "x_window.h"

#include <QtTest>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

namespace {

using namespace x_window;

// The game's visible windows whose title is `title`: found by the game's process, since
// xdotool's name search does not match letters beyond Latin-1.
QStringList windowsNamed(qint64 pid, const QString& title) {
    QStringList named;
    for (const QString& id : xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)})
                                 .split('\n', Qt::SkipEmptyParts))
        if (titleProperty(WId(id.toULongLong()), "_NET_WM_NAME") == title)
            named << id;
    return named;
}

WId findWindow(qint64 pid, const QString& title) {
    WId found = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QStringList ids = windowsNamed(pid, title);
            found = ids.isEmpty() ? 0 : WId(ids.last().toULongLong());
            return found != 0;
        },
        waitLimit);
    return found;
}

// The locale the game's process tells screen readers over AT-SPI (org.a11y.atspi.Application's
// GetLocale for messages), once it has joined the session's accessibility bus; "" until then.
QString accessibleLocale(qint64 pid) {
    // Plain calls: a QDBusInterface would introspect, into a cache Qt never releases.
    const QDBusReply<QString> address =
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    if (!address.isValid())
        return {};
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), "accessibility");
    const auto close = qScopeGuard([] { QDBusConnection::disconnectFromBus("accessibility"); });
    const QStringList names = bus.interface()->registeredServiceNames().value();
    for (const QString& name : names) {
        if (!name.startsWith(':') || bus.interface()->servicePid(name).value() != pid)
            continue;
        QDBusMessage call = QDBusMessage::createMethodCall(
            name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application", "GetLocale");
        call << 0u; // ATSPI_LOCALE_TYPE_MESSAGES
        const QDBusReply<QString> locale = bus.call(call);
        if (locale.isValid())
            return locale.value();
    }
    return {};
}

bool gone(qint64 pid, const QString& title) {
    return QTest::qWaitFor([&] { return windowsNamed(pid, title).isEmpty(); }, waitLimit);
}

// The keys that choose the whole solution from the first tab stop: Tab walks the tab order,
// and Down steps a list from nothing to its first entry and on. A row's entries stand in the
// same order in every language, so the described solution's places are every language's.
QStringList solvingKeys() {
    QStringList keys;
    for (const QString& stop : described::tabOrder("FRM_Main")) {
        const QStringList parts = stop.split('_');
        if (parts.size() == 3 && parts[0] == "CMB") {
            const int at = int(described::entries(parts[2]).indexOf(
                described::solution(parts[1].toInt(), parts[2])));
            for (int i = 0; i <= at; ++i)
                keys << "Down";
        }
        keys << "Tab";
    }
    return keys;
}

} // namespace

class DesktopLanguages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run under with_session.sh");
    }

    void wholeGame_data() {
        QTest::addColumn<QString>("locale"); // LC_ALL: need not be generated, only its name is read
        QTest::addColumn<QString>("language"); // LANGUAGE
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("messageTitle");
        QTest::addColumn<QString>("exitKey"); // Alt and the marked letter of the exit button
        // The language a screen reader is told, by which it picks a voice: Qt 6.4's bridge
        // answers QLocale::name(), language and territory, and no script.
        QTest::addColumn<QString>("spoken");
        QTest::newRow("sr") << "sr_RS.UTF-8"
                            << "sr"
                            << "Тробеков тест интелигенције (аутор: Devarari tim)"
                            << "Трбеков тест интелигенције"
                            << "alt+Cyrillic_i"
                            << "sr";
        QTest::newRow("sr@latin") << "sr_RS.UTF-8"
                                  << "sr@latin"
                                  << "Trobekov test inteligencije (autor: Devarari tim)"
                                  << "Trbekov test inteligencije"
                                  << "alt+i"
                                  << "sr";
        QTest::newRow("en") << "sr_RS.UTF-8"
                            << "en"
                            << "Trobekov Intelligence Test (by Devarari tim)"
                            << "Trbekov Intelligence Test"
                            << "alt+x"
                            << "en";
        // A language with no catalogue: the described texts, which are Serbian.
        QTest::newRow("de_DE") << "de_DE.UTF-8"
                               << ""
                               << "Trobekov test inteligencije (by Devarari tim)"
                               << "Trbekov test inteligencije"
                               << "alt+i"
                               << "sr";
    }
    void wholeGame() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, messageTitle);
        QFETCH(QString, exitKey);
        QFETCH(QString, spoken);
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        env.insert("LANGUAGE", language);
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start(GAME_PATH, QStringList());
        QVERIFY(game.waitForStarted());
        const auto stop = qScopeGuard([&game] {
            if (game.state() != QProcess::NotRunning) {
                game.kill();
                game.waitForFinished();
            }
        });

        const WId main = findWindow(game.processId(), title);
        QVERIFY2(main, qPrintable("no window titled " + title));
        QString told;
        (void)QTest::qWaitFor(
            [&] { return !(told = accessibleLocale(game.processId())).isEmpty(); }, waitLimit);
        QCOMPARE(told.section('_', 0, 0), spoken);
        const QSize client = described::clientPixels("FRM_Main");
        QVERIFY(QTest::qWaitFor([&] { return grab(main).size() == client; }, waitLimit));
        keys(main, solvingKeys());
        keys(main, {"Return"});
        const WId box = findWindow(game.processId(), messageTitle);
        QVERIFY2(box, qPrintable("no message titled " + messageTitle));
        QVERIFY(QTest::qWaitFor([box] { return qGray(grab(box).pixel(5, 5)) > 100; }, waitLimit));
        const QString shots = language.isEmpty() ? locale.section('.', 0, 0) : language;
        save(grab(0), shots + "-won.png");
        keys(box, {"Return"});
        QVERIFY(gone(game.processId(), messageTitle));
        save(grab(main), shots + "-window.png");
        keys(main, {exitKey});
        QVERIFY(game.waitForFinished(waitLimit));
        QCOMPARE(game.exitCode(), 0);
    }
};

QTEST_MAIN(DesktopLanguages)
#include "test_desktop_languages.moc"
