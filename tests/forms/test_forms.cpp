// The check a binding makes of a form before it builds a window: the game's own forms pass,
// and each kind of fault in a description is named.
#include "events.h"
#include "forms.h"

#include "game.h"
#include "recording_window.h"

#include <QtTest>

#include <cxxabi.h>

#include <functional>

using forms::Form;
using forms::Kind;

namespace {

using Change = std::function<void(Form&)>;

// Returns a reference into the form's own control list, so a change can edit the control in place.
// qFatal ends the whole run when no control has the name, so a misspelt name in a row cannot pass
// as a fault that went unreported.
forms::Control& named(Form& form, const char* name) {
    for (forms::Control& c : form.controls)
        if (c.name == name)
            return c;
    qFatal("no %s in the form", name);
}

// Erases every control with this name. Unlike named(), it leaves the form unchanged and says
// nothing when none matches.
void remove(Form& form, const char* name) {
    std::erase_if(form.controls, [name](const forms::Control& c) { return c.name == name; });
}

// Keeps the lines in the order forms::problems() gives them, which the rows with two lines rely
// on.
QStringList problemsOf(const Form& form) {
    QStringList lines;
    for (const std::string& problem : forms::problems(form))
        lines << QString::fromStdString(problem);
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(forms::Event)

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    void gameFormsAreSound_data() {
        // The rows hold addresses and not copies, so the forms must outlive this function: the
        // test reads them afterwards.
        QTest::addColumn<const Form*>("form");
        QTest::newRow("FRM_Main") << &forms::mainForm();
        QTest::newRow("FRM_O") << &forms::aboutForm();
    }
    void gameFormsAreSound() {
        QFETCH(const Form*, form);
        QCOMPARE(problemsOf(*form), QStringList());
        // The argument is there to show that sound forms give an empty text, without even a
        // leading "x: ".
        QCOMPARE(QString::fromStdString(forms::startupProblems("x: ")), QString());
    }

    // Twips to a screen's pixels, rounded half away from zero as every binding rounds them.
    void pixelsAt_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixels");
        // An inch has 1440 twips, so pixels are twips * dpi / 1440: 9855 * 96 / 1440 is exactly
        // 657.
        QTest::newRow("the main window's width at 96 dpi") << 9855 << 96 << 657;
        // 25 * 144 / 1440 is 2.5, which goes up to 3.
        QTest::newRow("half a pixel rounds up") << 25 << 144 << 3;
        // 112 * 96 / 1440 is about 7.47, which goes down to 7.
        QTest::newRow("under half a pixel rounds down") << 112 << 96 << 7;
        QTest::newRow("overhang to the left at 96 dpi") << -120 << 96 << -8;
        // The result is -0.5 before rounding. Cutting off the fraction, or adding a half and
        // taking the floor, would give 0; away from zero it is -1.
        QTest::newRow("half a pixel to the left") << -5 << 144 << -1;
        QTest::newRow("a list's height at 150 %") << 330 << 144 << 33;
        QTest::newRow("a house box at 200 %") << 495 << 192 << 66;
    }
    void pixelsAt() {
        QFETCH(int, twips);
        QFETCH(int, dpi);
        QFETCH(int, pixels);
        QCOMPARE(forms::pixelsAt(twips, dpi), pixels);
        // The form without a dpi argument must agree with the 96 dpi rows, so the other rows skip
        // it.
        if (dpi == 96)
            QCOMPARE(forms::pixels(twips), pixels);
    }

    // One fault in an otherwise sound form, and the lines that name it.
    void faultsAreNamed_data() {
        QTest::addColumn<bool>("about");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a list the game fills is missing")
            << false << Change([](Form& f) { remove(f, "CMB_4_Pice"); })
            << "FRM_Main: no control CMB_4_Pice";
        QTest::newRow("a colour store is mistyped")
            << false << Change([](Form& f) { named(f, "PIC_Kuca_Zuta").name = "PIC_Kuca_Zuto"; })
            << "FRM_Main: no control PIC_Kuca_Zuta";
        QTest::newRow("the attempts label is a button")
            << false << Change([](Form& f) { named(f, "LBL_Provera").kind = Kind::Button; })
            << "FRM_Main: LBL_Provera is of the wrong kind";
        QTest::newRow("a handled button is missing")
            << false << Change([](Form& f) { remove(f, "CMD_Izlaz"); })
            << "FRM_Main: no control CMD_Izlaz";
        QTest::newRow("a house box is an image")
            << false << Change([](Form& f) { named(f, "PIC_Kuca_2").kind = Kind::Image; })
            << "FRM_Main: PIC_Kuca_2 is of the wrong kind\n"
               "FRM_Main: the card of LBL_Kuca_2 shows PIC_Kuca_2, which is no picture box";
        QTest::newRow("a name given twice")
            << false << Change([](Form& f) { named(f, "Label7").name = "Label8"; })
            << "FRM_Main: two controls are named Label8";
        QTest::newRow("a parent that does not exist")
            << false << Change([](Form& f) { named(f, "Label6").parent = "Frame3"; })
            << "FRM_Main: Label6 lies in Frame3, which is not described before it";
        QTest::newRow("a parent described after its control")
            << false << Change([](Form& f) { named(f, "Label6").parent = "Frame1"; })
            << "FRM_Main: Label6 lies in Frame1, which is not described before it";
        QTest::newRow("a parent that holds nothing")
            << false << Change([](Form& f) { named(f, "Label2").parent = "LBL_Stanovi"; })
            << "FRM_Main: Label2 lies in LBL_Stanovi, which holds no controls";
        QTest::newRow("a list of no category")
            << false << Change([](Form& f) { named(f, "CMB_1_Boja").entries.reset(); })
            << "FRM_Main: the list CMB_1_Boja has no blank entry";
        QTest::newRow("a clue in an area the arrangement lacks")
            << false << Change([](Form& f) { named(f, "LBL_Pitanje_15").area = "clue"; })
            << "FRM_Main: LBL_Pitanje_15 stands in clue, which the arrangement for a finger lacks";
        QTest::newRow("an area no control stands in")
            << true << Change([](Form& f) { named(f, "Label8").area.clear(); })
            << "FRM_O: no control stands in Label8 of the arrangement for a finger";
        QTest::newRow("a row heading only the columns name, mistyped there")
            << false << Change([](Form& f) { named(f, "Label9").area = "Label99"; })
            << "FRM_Main: Label9 stands in Label99, which the arrangement for a finger lacks\n"
               "FRM_Main: no control stands in Label9 of the arrangement for a finger";
        QTest::newRow("a card headed by a list")
            << false << Change([](Form& f) { f.touch.cards[1].heading = "CMB_2_Boja"; })
            << "FRM_Main: a card's heading CMB_2_Boja is no label of the narrow arrangement";
        QTest::newRow("a card ending in a row heading the narrow page leaves out")
            << false << Change([](Form& f) { f.touch.cards[4].last = "Label11"; })
            << "FRM_Main: the card of LBL_Kuca_5 ends in Label11, which the narrow arrangement "
               "lacks";
        QTest::newRow("a strip house showing a list")
            << false << Change([](Form& f) { f.touch.cards[2].picture = "CMB_3_Boja"; })
            << "FRM_Main: the card of LBL_Kuca_3 shows CMB_3_Boja, which is no picture box";
        QTest::newRow("a header line in another's area")
            << true << Change([](Form& f) { named(f, "Label4").area = "Label5"; })
            << "FRM_O: Label4 stands in Label5, which Picture2's arrangement lacks\n"
               "FRM_O: no control stands in Label4 of Picture2's arrangement";
        QTest::newRow("About's OK button is missing")
            << true << Change([](Form& f) { remove(f, "CMD_Ok"); }) << "FRM_O: no control CMD_Ok";
        QTest::newRow("About's icon is a picture box")
            << true << Change([](Form& f) { named(f, "IMG_Icon").kind = Kind::PictureBox; })
            << "FRM_O: IMG_Icon is of the wrong kind";
    }
    void faultsAreNamed() {
        QFETCH(bool, about);
        QFETCH(Change, change);
        QFETCH(QString, problem);
        Form form = about ? forms::aboutForm() : forms::mainForm();
        change(form);
        QCOMPARE(problemsOf(form).join('\n'), problem);
    }

    // The routing every binding sends its events through: each event, the kind of control
    // that answers it, and the keys of each form.
    void eventsRunTheirHandlers_data() {
        using forms::Event;
        QTest::addColumn<bool>("about");
        QTest::addColumn<Event>("event");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("handler");
        QTest::newRow("a pick of a list") << false << Event::Pick << "CMB_3_Pice"
                                          << "CMB_3_Pice";
        QTest::newRow("a click of a button") << false << Event::Click << "CMD_Uputstvo"
                                             << "CMD_Uputstvo";
        QTest::newRow("a pick of a button") << false << Event::Pick << "CMD_Restart"
                                            << "";
        QTest::newRow("a click of a list") << false << Event::Click << "CMB_1_Boja"
                                           << "";
        QTest::newRow("a click of a house box") << false << Event::Click << "PIC_Kuca_2"
                                                << "";
        QTest::newRow("a click of a control the form lacks") << false << Event::Click << "CMD_Ok"
                                                             << "";
        QTest::newRow("Enter in the main window") << false << Event::Enter << ""
                                                  << "CMD_Provera";
        QTest::newRow("Esc in the main window") << false << Event::Escape << ""
                                                << "CMD_Restart";
        QTest::newRow("Enter on a list") << false << Event::Enter << "CMB_2_Sport"
                                         << "CMD_Provera";
        QTest::newRow("Enter in About") << true << Event::Enter << ""
                                        << "CMD_Ok";
        QTest::newRow("Esc in About") << true << Event::Escape << ""
                                      << "CMD_Ok";
        QTest::newRow("a click in About") << true << Event::Click << "CMD_Ok"
                                          << "CMD_Ok";
    }
    void eventsRunTheirHandlers() {
        QFETCH(bool, about);
        QFETCH(forms::Event, event);
        QFETCH(QString, control);
        QFETCH(QString, handler);
        const Form& form = about ? forms::aboutForm() : forms::mainForm();
        QCOMPARE(QString::fromStdString(forms::handlerFor(form, event, control.toStdString())),
                 handler);
    }

    // The browser game lets a box wait in the functions of the handler classes its list names:
    // a form whose handlers are of a class left out of it would break when a box first waits.
    void everyFormsHandlersMayWait() {
        QFile file(WAITING_FUNCTIONS);
        QVERIFY2(file.open(QIODevice::ReadOnly), WAITING_FUNCTIONS);
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        for (const Form* form : {&forms::mainForm(), &forms::aboutForm()}) {
            testing::RecordingWindow window;
            const auto handlers = puzzle::handlersOf(form->name, window);
            QVERIFY2(handlers, form->name.c_str());
            int status = 0;
            char* name = abi::__cxa_demangle(typeid(*handlers).name(), nullptr, nullptr, &status);
            QVERIFY(status == 0 && name);
            const QString members = QString::fromUtf8(name) + "::*";
            std::free(name);
            QVERIFY2(lines.contains(members),
                     qPrintable(members + " is not in " WAITING_FUNCTIONS));
        }
    }

    // A form without a default or a cancel button runs nothing for its keys.
    void keysWithoutTheirButtonsRunNothing() {
        Form form = forms::mainForm();
        named(form, "CMD_Provera").role = forms::Role::None;
        named(form, "CMD_Restart").role = forms::Role::None;
        QCOMPARE(forms::handlerFor(form, forms::Event::Enter), std::string());
        QCOMPARE(forms::handlerFor(form, forms::Event::Escape), std::string());
    }
};

// No application object is created, as the checks work on plain data and open no window.
QTEST_APPLESS_MAIN(FormsTest)
#include "test_forms.moc"
