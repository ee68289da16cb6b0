// A control that the game asks the Qt window for and the window lacks, or has of another kind:
// the binding names it in the words of the check at start, and the program ends. Each case
// runs in a child process of this program, which the fault ends.
#include "form_widgets.h"
#include "qt_toolkit.h"

#include <QProcess>
#include <QtTest>

#include <functional>

namespace {

using Operation = std::function<void(puzzle::Toolkit&)>;

// Gives each control the same 300 by 300 size; the cases turn on kind and name alone.
forms::Control control(forms::Kind kind, const char* name) {
    forms::Control c;
    c.kind = kind;
    c.name = name;
    c.width = c.height = 300;
    return c;
}

// A form of one label and one button.
const forms::Form& form() {
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid. Its first name, FRM_Proba, opens each expected message below.
    static const forms::Form made{
        "FRM_Proba",
        "Proba",
        forms::Window::Dialog,
        1500,
        1500,
        forms::windowFont,
        {control(forms::Kind::Label, "LBL_Tekst"), control(forms::Kind::Button, "CMD_Dugme")},
        {}};
    return made;
}

// Its presence, not its value, marks a process as the child.
constexpr const char* childVariable = "DEVARARI_FAULT_CHILD";

} // namespace

// Lets QTest::addColumn and QFETCH carry an Operation; the macro has to stand at global scope.
Q_DECLARE_METATYPE(Operation)

class MissingControl : public QObject {
    Q_OBJECT
private slots:
    void endsTheProgram_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("said"); // "" where the window has the control
        using T = puzzle::Toolkit;
        // The control case: if setting up the window failed by itself, this row would fail too.
        // Each lambda is wrapped in Operation because the type streamed in must match the
        // column's.
        QTest::newRow("a label it has")
            << Operation([](T& t) { t.labelCaption("LBL_Tekst"); }) << QString();
        QTest::newRow("no such list")
            << Operation([](T& t) { t.listText("CMB_Nema"); }) << "FRM_Proba: no control CMB_Nema";
        QTest::newRow("no such label")
            << Operation([](T& t) { t.setLabelCaption("LBL_Nema", "x"); })
            << "FRM_Proba: no control LBL_Nema";
        QTest::newRow("no such button")
            << Operation([](T& t) { t.setButtonCaption("CMD_Nema", "x"); })
            << "FRM_Proba: no control CMD_Nema";
        QTest::newRow("no such picture box")
            << Operation([](T& t) { t.picture("PIC_Nema"); }) << "FRM_Proba: no control PIC_Nema";
        QTest::newRow("a button read as a label")
            << Operation([](T& t) { t.labelCaption("CMD_Dugme"); })
            << "FRM_Proba: CMD_Dugme is of the wrong kind";
        QTest::newRow("a label set as a list")
            << Operation([](T& t) { t.setListText("LBL_Tekst", ""); })
            << "FRM_Proba: LBL_Tekst is of the wrong kind";
    }

    // Runs in both processes. The parent starts this program again for the current row; the child
    // builds the same table, fetches the same row and takes the branch below.
    void endsTheProgram() {
        QFETCH(Operation, operation);
        QFETCH(QString, said);
        // Must come before the start of a process, or each child would start another.
        if (qEnvironmentVariableIsSet(childVariable)) {
            QWidget window;
            const main_window::FormWidgets controls(form(), &window);
            main_window::QtToolkit toolkit(&window, controls, {});
            operation(toolkit);
            return; // the operation found its control
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childVariable, "1");
        environment.insert("QTEST_DISABLE_CORE_DUMP", "1");
        environment.insert("QTEST_DISABLE_STACK_DUMP", "1");
        child.setProcessEnvironment(environment);
        // readAll() reads standard output only, so text written to standard error has to be merged
        // into it.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The function:tag argument limits the child to one row, for example "endsTheProgram:no
        // such list". It is passed as one list item, so its spaces need no quoting.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("endsTheProgram:%1").arg(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        // The exit code means something only after a normal exit, so the status is compared first.
        if (said.isEmpty()) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else {
            // A fault may show as a crash or as a nonzero code. A failed check in the child also
            // gives nonzero, so the message is tested as well.
            QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0,
                     qPrintable(output));
            QVERIFY2(output.contains("DevarariDuri: " + said), qPrintable(output));
        }
    }
};

QTEST_MAIN(MissingControl)
#include "test_missing_control.moc"
