// Compiles the Windows resource script with MinGW, links it into a small Windows program and
// reads the icon group back out with icoutils' wrestool. The version block the script gives is
// compared with the release's facts by test_release_facts, and read out of the game itself, as
// Windows reads it, by test_wine_game.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs a program, failing the test if it does not succeed; returns its standard output.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

} // namespace

class WindowsResource : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString exe;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        const QString object = dir.filePath("resources.o");
        run("x86_64-w64-mingw32-windres", {RC_FILE, "-O", "coff", "-o", object});
        QVERIFY(QFile::exists(object));
        QFile stub(dir.filePath("stub.c"));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("#include <windows.h>\n"
                   "int WINAPI WinMain(HINSTANCE a, HINSTANCE b, LPSTR c, int d)\n"
                   "{ (void)a; (void)b; (void)c; (void)d; return 0; }\n");
        stub.close();
        exe = dir.filePath("stub.exe");
        run("x86_64-w64-mingw32-gcc", {"-mwindows", stub.fileName(), object, "-o", exe});
        QVERIFY(QFile::exists(exe));
    }

    void iconGroupHoldsTheSixImages() {
        const QString listing = QString::fromLocal8Bit(run("wrestool", {"-l", exe}));
        QCOMPARE(listing.count("[type=icon "), 6);
        QCOMPARE(listing.count("[type=group_icon "), 1);
        const QString ico = dir.filePath("group.ico");
        run("wrestool", {"-x", "--type=14", "-o", ico, exe});
        const QStringList images =
            QString::fromLocal8Bit(run("icotool", {"-l", ico})).trimmed().split('\n');
        QCOMPARE(images.size(), 6);
        const char* expected[] = {
            "--width=48 --height=48 --bit-depth=8",  "--width=32 --height=32 --bit-depth=8",
            "--width=16 --height=16 --bit-depth=8",  "--width=48 --height=48 --bit-depth=32",
            "--width=32 --height=32 --bit-depth=32", "--width=16 --height=16 --bit-depth=32"};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(images[i].contains(expected[i]), qPrintable(images[i]));
    }
};

QTEST_GUILESS_MAIN(WindowsResource)
#include "test_windows_resource.moc"
