// What the desktop tests do to the game's windows on their X server: xdotool's key presses and
// searches, a window's title as the window manager reads it, and screenshots.
#pragma once

#include <QtTest>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>

namespace x_window {

// The limit of every wait, in milliseconds: the one the shell and Python tests have too.
inline constexpr int waitLimit = 30000;

// Runs xdotool and returns what it printed.
inline QString xdotool(const QStringList& arguments) {
    QProcess p;
    p.start("xdotool", arguments);
    if (!p.waitForFinished(waitLimit))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Real key presses (XTEST) to a window given the input focus first: with no window manager,
// nothing hands the focus back to the main window when a modal box closes. The caller waits
// for what they do.
inline void keys(WId window, const QStringList& names) {
    xdotool({"windowfocus", "--sync", QString::number(window)});
    xdotool(QStringList{"key", "--delay", "30"} + names);
}

// A window's title as the window manager reads it: _NET_WM_NAME (UTF-8) or WM_NAME. xprop runs
// in a UTF-8 locale whatever the machine's, or it writes the title's letters as escapes.
inline QString titleProperty(WId window, const char* property) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start("xprop", {"-id", QString::number(window), property});
    p.waitForFinished(waitLimit);
    const QString line = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    const qsizetype quote = line.indexOf("= \"");
    return quote < 0 || !line.endsWith('"') ? line : line.mid(quote + 3, line.size() - quote - 4);
}

inline QImage grab(WId window) {
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

// Saves a screenshot into the folder the build names for the test (SCREENSHOT_DIR).
inline void save(const QImage& image, const QString& name) {
    QDir().mkpath(SCREENSHOT_DIR);
    QVERIFY(image.save(QString(SCREENSHOT_DIR "/") + name));
}

} // namespace x_window
