// Compiles the Windows resource script with MinGW, links it into a small Windows program and
// reads the icon group and version block back out with icoutils' wrestool.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Runs a program, failing the test if it does not succeed; returns its standard output.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

// One node of a VS_VERSIONINFO tree: key, value and children.
struct VersionNode {
    QString key;
    QByteArray value;
    bool text = false;
    QList<VersionNode> children;

    const VersionNode* child(const QString& name) const {
        for (const VersionNode& c : children)
            if (c.key == name)
                return &c;
        return nullptr;
    }
};

qsizetype align4(qsizetype at) {
    return (at + 3) & ~qsizetype(3);
}

VersionNode parseNode(const QByteArray& b, qsizetype at) {
    const quint16 length = qFromLittleEndian<quint16>(b.constData() + at);
    const quint16 valueLength = qFromLittleEndian<quint16>(b.constData() + at + 2);
    const quint16 type = qFromLittleEndian<quint16>(b.constData() + at + 4);
    VersionNode node;
    qsizetype p = at + 6;
    while (qFromLittleEndian<quint16>(b.constData() + p) != 0) {
        node.key += QChar(qFromLittleEndian<quint16>(b.constData() + p));
        p += 2;
    }
    p = align4(p + 2);
    node.text = type == 1;
    const qsizetype valueBytes = node.text ? valueLength * 2 : valueLength;
    node.value = b.mid(p, valueBytes);
    p = align4(p + valueBytes);
    while (p < at + length) {
        node.children.append(parseNode(b, p));
        p = align4(p + qFromLittleEndian<quint16>(b.constData() + p));
    }
    return node;
}

QString textOf(const VersionNode* node) {
    if (!node)
        return "(missing)";
    QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(node->value.constData()),
                                   node->value.size() / 2);
    while (s.endsWith(QChar(0)))
        s.chop(1);
    return s;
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

    void versionBlock_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("file version") << "FileVersion"
                                      << "1.00";
        QTest::newRow("product version") << "ProductVersion"
                                         << "1.00";
        QTest::newRow("product name") << "ProductName"
                                      << "TrobekTest";
        QTest::newRow("internal name") << "InternalName"
                                       << "DevarariDuri";
        QTest::newRow("file name") << "OriginalFilename"
                                   << "DevarariDuri.exe";
        QTest::newRow("company") << "CompanyName"
                                 << "Devarari tim";
    }
    void versionBlock() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        const QByteArray block = run("wrestool", {"-x", "--raw", "--type=16", exe});
        QVERIFY(block.size() > 100);
        const VersionNode root = parseNode(block, 0);
        QCOMPARE(root.key, QString("VS_VERSION_INFO"));
        QCOMPARE(qFromLittleEndian<quint32>(root.value.constData()), 0xFEEF04BDu);
        const VersionNode* strings = root.child("StringFileInfo");
        QVERIFY(strings);
        QCOMPARE(strings->children.size(), 1);
        const VersionNode& table = strings->children.front();
        QCOMPARE(table.key, QString("040904B0"));
        QCOMPARE(textOf(table.child(field)), value);
    }

    void translationEntry() {
        const VersionNode root = parseNode(run("wrestool", {"-x", "--raw", "--type=16", exe}), 0);
        const VersionNode* vars = root.child("VarFileInfo");
        QVERIFY(vars);
        const VersionNode* translation = vars->child("Translation");
        QVERIFY(translation);
        QCOMPARE(translation->value.size(), 4);
        QCOMPARE(qFromLittleEndian<quint16>(translation->value.constData()), quint16(0x0409));
        QCOMPARE(qFromLittleEndian<quint16>(translation->value.constData() + 2), quint16(1200));
    }

    void aWindowsGuiProgram() {
        const QString headers =
            QString::fromLocal8Bit(run("x86_64-w64-mingw32-objdump", {"-p", exe}));
        QVERIFY(headers.contains("(Windows GUI)"));
    }
};

QTEST_GUILESS_MAIN(WindowsResource)
#include "test_windows_resource.moc"
