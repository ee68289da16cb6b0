// The Win32 window's command handling: which WM_COMMAND notices of which control run a
// handler, sent here as the window would get them, whatever Wine itself sends.
#include "commands.h"

#include <QtTest>

namespace command = win32::command;

// Qt Test calls the data slot first, then runs the slot of the same name without "_data" once for
// each row. No window is made: the rows hand a notice's parts straight to win32::commandHandler.
class Win32CommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row must stream its values in the order and with the types of these columns. An empty
    // handler means that the notice must run nothing.
    void noticesRunTheirHandlers_data() {
        QTest::addColumn<bool>("about");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("fromControl");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("handler");
        const int list = 105; // any control's id but the two of the keys
        QTest::newRow("an entry chosen in the open drop-down")
            << false << "CMB_2_Boja" << list << command::selectionChosen << true << true
            << "CMB_2_Boja";
        QTest::newRow("an arrow step in a closed list")
            << false << "CMB_2_Boja" << list << command::selectionChanged << true << false
            << "CMB_2_Boja";
        // Differs from the row before only in dropped: with the list open, a step runs nothing,
        // and the handler waits for selectionChosen.
        QTest::newRow("a step through the open drop-down")
            << false << "CMB_2_Boja" << list << command::selectionChanged << true << true << "";
        QTest::newRow("another notice of a list")
            << false << "CMB_2_Boja" << list << 3 /* CBN_SETFOCUS */ << true << false << "";
        QTest::newRow("a click of a button") << false << "CMD_Uputstvo" << 120 << command::clicked
                                             << true << false << "CMD_Uputstvo";
        QTest::newRow("the default button clicked")
            << false << "CMD_Provera" << command::ok << command::clicked << true << false
            << "CMD_Provera";
        QTest::newRow("another notice of a button")
            << false << "CMD_Izlaz" << 124 << 6 /* BN_SETFOCUS */ << true << false << "";
        // Same code as a button's click, so the code alone must not be enough to run a handler.
        QTest::newRow("a label's click notice")
            << false << "Label1" << 130 << command::clicked << true << false << "";
        // Same id and code as the default button's own click; only fromControl is false, and the
        // handler must be the same.
        QTest::newRow("Enter from the dialog manager")
            << false << "CMD_Provera" << command::ok << command::clicked << false << false
            << "CMD_Provera";
        QTest::newRow("Esc from the dialog manager")
            << false << "CMD_Restart" << command::cancel << command::clicked << false << false
            << "CMD_Restart";
        // About's one button is its default and its cancel button: it has IDOK, and no control
        // has IDCANCEL.
        QTest::newRow("Esc in About")
            << true << "" << command::cancel << command::clicked << false << false << "CMD_Ok";
        QTest::newRow("Enter in About")
            << true << "CMD_Ok" << command::ok << command::clicked << false << false << "CMD_Ok";
    }
    // QFETCH finds a column by the variable's name, so a renamed column must be renamed here too.
    void noticesRunTheirHandlers() {
        QFETCH(bool, about);
        QFETCH(QString, control);
        QFETCH(int, id);
        QFETCH(int, code);
        QFETCH(bool, fromControl);
        QFETCH(bool, dropped);
        QFETCH(QString, handler);
        const forms::Form& form = about ? forms::aboutForm() : forms::mainForm();
        // A handler comes back as its control's name, so a failure shows which one was picked
        // instead.
        QCOMPARE(QString::fromStdString(win32::commandHandler(form, control.toStdString(), id, code,
                                                              fromControl, dropped)),
                 handler);
    }
};

// Runs the tests without creating an application object, so the code called here must not need one
// or an event loop.
QTEST_APPLESS_MAIN(Win32CommandsTest)
#include "test_win32_commands.moc"
