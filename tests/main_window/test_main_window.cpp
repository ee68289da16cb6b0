// The main window played as a player plays it: its layout, keys, picks, checks and the About box.
#include "window_fixture.h"

#include "controls.h"
#include "form_window.h"
#include "pictures.h"
#include "puzzle_data.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QWindow>

using testing::SeenMessage;
using testing::WindowFixture;

namespace {

const QString tryAgain = "Resenje nije tacno...\nPokusajte ponovno!";
const QString exhausted = "Resenje nije tacno...\nIskoristili ste sva tri pokusaja!";
const QString right = "Cestitamo!\nUspesno ste resili Trbekov test.";
const QString title = "Trbekov test inteligencije";

QStringList all(const QString& text) {
    return QStringList(25, text);
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// What a key or click did to the game.
enum class Effect { Nothing, Check, Restart, Instructions, About, Exit };

} // namespace

Q_DECLARE_METATYPE(Effect)

class MainWindowTest : public QObject {
    Q_OBJECT

    // Runs `action` on a window with a colour picked and one check made, and tells what it did.
    Effect effectOf(WindowFixture& f, const std::function<void()>& action) {
        bool aboutOpened = false;
        QList<SeenMessage> messages;
        messages =
            f.answering([&] { aboutOpened = f.withAbout(action, [](QDialog& d) { d.accept(); }); });
        if (aboutOpened)
            return Effect::About;
        if (!f.window().isVisible())
            return Effect::Exit;
        if (!messages.isEmpty())
            return messages.front().text.startsWith("Trobekov") ? Effect::Instructions
                                                                : Effect::Check;
        if (f.board() == all(" "))
            return Effect::Restart;
        return Effect::Nothing;
    }

private slots:
    void initTestCase() { QVERIFY(QApplication::style()); }

    // Places in device-independent pixels: the twips of the layout divided by 15, relative to
    // the control's container.
    void geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("header frame") << "Frame2" << QRect(-8, -8, 673, 65);
        QTest::newRow("header icon") << "IMG_Icon" << QRect(12, 11, 48, 48);
        QTest::newRow("title") << "Label6" << QRect(72, 16, 329, 41);
        QTest::newRow("logo") << "Image2" << QRect(544, 16, 110, 40);
        for (int n = 1; n <= 5; ++n) {
            const int x = 8 + 80 * (n - 1);
            QTest::addRow("house %d tile", n)
                << QString("LBL_Kuca_%1").arg(n) << QRect(x, 96, 73, 49);
            QTest::addRow("house %d box", n)
                << QString("PIC_Kuca_%1").arg(n) << QRect(x + 40, 112, 33, 33);
            const char* rows[] = {"Boja", "Poreklo", "Pice", "Sport", "Ljubimac"};
            for (int r = 0; r < 5; ++r)
                QTest::addRow("house %d %s", n, rows[r])
                    << QString("CMB_%1_%2").arg(n).arg(rows[r]) << QRect(x, 168 + 48 * r, 73, 22);
        }
        QTest::newRow("colour rule") << "Line1" << QRect(64, 160, 336, 1);
        QTest::newRow("nationality rule") << "Line2" << QRect(96, 208, 304, 1);
        QTest::newRow("drink rule") << "Line3" << QRect(120, 256, 280, 1);
        QTest::newRow("sport rule") << "Line4" << QRect(40, 304, 360, 1);
        QTest::newRow("pet rule") << "Line6" << QRect(88, 352, 312, 1);
        QTest::newRow("clues rule") << "LINE_Pitanja" << QRect(416, 96, 232, 1);
        QTest::newRow("footer rule") << "Frame1" << QRect(8, 408, 641, 9);
        QTest::newRow("footer") << "Label1" << QRect(8, 392, 641, 17);
        const char* buttons[] = {"CMD_Uputstvo", "CMD_Provera", "CMD_Restart", "CMD_O",
                                 "CMD_Izlaz"};
        const int buttonX[] = {8, 96, 184, 480, 568};
        for (int i = 0; i < 5; ++i)
            QTest::newRow(buttons[i]) << buttons[i] << QRect(buttonX[i], 424, 81, 25);
        QTest::newRow("attempts") << "LBL_Provera" << QRect(272, 424, 17, 33);
        const char* store[] = {"Bela", "Crvena", "Plava", "Zelena", "Zuta"};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("store %s", store[i])
                << QString("PIC_Kuca_%1").arg(store[i]) << QRect(200 + 32 * i, 56, 33, 33);
    }
    void geometry() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        WindowFixture f;
        QCOMPARE(f.w(name.toStdString())->geometry(), place);
    }

    // Labels whose text comes out a pixel or two wider than their box grow to the right; the
    // rest of the place stays.
    void labelsShowTheirWholeText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Kuce...") << "LBL_Stanovi" << QRect(8, 72, 81, 25);
        QTest::newRow("Podaci...") << "Label2" << QRect(416, 72, 81, 25);
        QTest::newRow("Boje kuca") << "Label7" << QRect(8, 152, 57, 17);
        QTest::newRow("Poreklo vlasnika") << "Label8" << QRect(8, 200, 81, 17);
        QTest::newRow("Omiljeno pice") << "Label9" << QRect(8, 248, 113, 17);
        QTest::newRow("Sport") << "Label10" << QRect(8, 296, 33, 17);
        QTest::newRow("Kucni ljubimac") << "Label11" << QRect(8, 344, 73, 17);
        for (int k = 1; k <= 15; ++k)
            QTest::addRow("clue %d", k) << QString("LBL_Pitanje_%1").arg(k, 2, 10, QChar('0'))
                                        << QRect(416, 104 + 16 * (k - 1), 241, 17);
    }
    void labelsShowTheirWholeText() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        WindowFixture f;
        auto* label = f.get<QLabel>(name.toStdString());
        const QRect g = label->geometry();
        QCOMPARE(g.topLeft(), place.topLeft());
        QCOMPARE(g.height(), place.height());
        QVERIFY(g.width() >= place.width());
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= g.width(),
                 qPrintable(label->text()));
        QVERIFY(g.width() <= place.width() + 4);
    }

    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("window") << "CMB_3_Pice"
                                << "Arial" << 11 << false;
        QTest::newRow("a clue") << "LBL_Pitanje_15"
                                << "Arial" << 11 << false;
        QTest::newRow("a button") << "CMD_Provera"
                                  << "Arial" << 11 << false;
        QTest::newRow("title") << "Label6"
                               << "Arial Narrow" << 32 << false;
        QTest::newRow("houses heading") << "LBL_Stanovi"
                                        << "Arial" << 21 << false;
        QTest::newRow("clues heading") << "Label2"
                                       << "Arial" << 21 << false;
        QTest::newRow("footer") << "Label1"
                                << "Arial" << 13 << true;
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        WindowFixture f;
        const QFont font = f.w(name.toStdString())->font();
        // The face asked for is the description's own, or its stand-in where only that is
        // installed; Liberation's metric-compatible faces stand in for Arial's.
        const QString standIn =
            face == "Arial" ? QString("Liberation Sans") : QString("Liberation Sans Narrow");
        QCOMPARE(font.family(), QFontDatabase::families().contains(face) ? face : standIn);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        QCOMPARE(QFontInfo(font).family(), standIn);
    }

    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("title") << "Label6"
                               << "Trobekov test inteligencije";
        QTest::newRow("houses") << "LBL_Stanovi"
                                << "Kuce...";
        QTest::newRow("clues") << "Label2"
                               << "Podaci...";
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("house %d", n)
                << QString("LBL_Kuca_%1").arg(n) << QString(" Kuca #%1").arg(n);
        QTest::newRow("colour row") << "Label7"
                                    << "Boje kuca:";
        QTest::newRow("nationality row") << "Label8"
                                         << "Poreklo vlasnika:";
        QTest::newRow("drink row") << "Label9"
                                   << "Omiljeno pice vlasnika:";
        QTest::newRow("sport row") << "Label10"
                                   << "Sport:";
        QTest::newRow("pet row") << "Label11"
                                 << "Kucni ljubimac:";
        QTest::newRow("clue 1") << "LBL_Pitanje_01"
                                << "1. Britanac zivi u crvenoj kuci";
        QTest::newRow("clue 15") << "LBL_Pitanje_15"
                                 << "15.  Sused osobe koja igra kosarku pije vodu";
        QTest::newRow("attempts") << "LBL_Provera"
                                  << "3";
        QTest::newRow("instructions") << "CMD_Uputstvo"
                                      << "&Uputstvo...";
        QTest::newRow("check") << "CMD_Provera"
                               << "&Provera (3)";
        QTest::newRow("restart") << "CMD_Restart"
                                 << "&Restart";
        QTest::newRow("about") << "CMD_O"
                               << "&O programu...";
        QTest::newRow("exit") << "CMD_Izlaz"
                              << "&Izlaz";
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        WindowFixture f;
        QWidget* w = f.w(name.toStdString());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        } else {
            QCOMPARE(qobject_cast<QPushButton*>(w)->text(), caption);
        }
    }

    void toolTips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        QTest::newRow("instructions") << "CMD_Uputstvo"
                                      << "Uputstvo za resavanje Trbekovog testa inteligencije";
        QTest::newRow("check") << "CMD_Provera"
                               << "Provera resenja";
        QTest::newRow("restart") << "CMD_Restart"
                                 << "Restart igre";
        QTest::newRow("about") << "CMD_O"
                               << "Neke informacije o ovom programu";
        QTest::newRow("exit") << "CMD_Izlaz"
                              << "Izlaz iz programa";
    }
    void toolTips() {
        QFETCH(QString, name);
        QFETCH(QString, tip);
        WindowFixture f;
        QCOMPARE(f.w(name.toStdString())->toolTip(), tip);
    }

    void theWindow() {
        WindowFixture f;
        QWidget& w = f.window();
        QCOMPARE(w.objectName(), QString("FRM_Main"));
        QCOMPARE(w.size(), QSize(657, 457));
        QCOMPARE(w.minimumSize(), w.maximumSize()); // cannot be resized
        QVERIFY(w.windowTitle().startsWith("Trobekov test inteligencije (by "));
        QVERIFY(w.windowTitle().endsWith(")"));
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!w.windowIcon().isNull());
        QCOMPARE(w.windowIcon().availableSizes().size() >= 3, true);
        // The hidden controls.
        QVERIFY(!f.w("LBL_Provera")->isVisible());
        for (const auto& colour : puzzle::colourPictures())
            QVERIFY(!f.w(colour.store)->isVisible());
    }

    void colours() {
        WindowFixture f;
        const QPalette p = f.window().palette();
        for (int n = 1; n <= 5; ++n) {
            QWidget* tile = f.w(puzzle::houseLabelName(n));
            QCOMPARE(tile->palette().color(QPalette::Window), p.color(QPalette::Text));
            QCOMPARE(tile->palette().color(QPalette::WindowText), p.color(QPalette::Base));
            QVERIFY(tile->autoFillBackground());
        }
        QCOMPARE(f.w("Frame2")->palette().color(QPalette::Window), p.color(QPalette::Base));
        QVERIFY(f.w("Frame2")->autoFillBackground());
        QVERIFY(!f.w("Label6")->autoFillBackground()); // the title is transparent
        // The window keeps the toolkit's default background.
        QVERIFY(!f.window().autoFillBackground());
    }

    // An empty house tile is one block in the window-text colour with its caption in the
    // window colour, its box flush in the lower right.
    void emptyHouseTilesAreOneBlock() {
        WindowFixture f;
        const QImage shot = f.window().grab().toImage();
        const QColor block = f.window().palette().color(QPalette::Text);
        for (int n = 1; n <= 5; ++n) {
            const int x = 8 + 80 * (n - 1);
            for (QPoint p : {QPoint(x + 2, 140), QPoint(x + 72, 97), QPoint(x + 41, 113),
                             QPoint(x + 72, 144), QPoint(x + 40, 112)})
                QCOMPARE(shot.pixelColor(p), block);
        }
    }

    void listsStartEmptyWithTheirEntries() {
        WindowFixture f;
        for (int house = 1; house <= 5; ++house)
            for (const auto& row : puzzle::categories) {
                auto* list = f.get<QComboBox>(puzzle::cellName(house, row.category));
                QVERIFY(list);
                QVERIFY(!list->isEditable());
                QCOMPARE(list->currentIndex(), -1);
                QCOMPARE(list->currentText(), QString());
                QStringList entries;
                for (int i = 0; i < list->count(); ++i)
                    entries << list->itemText(i);
                QStringList expected;
                for (auto e : row.entries)
                    expected << QString::fromUtf8(e.data(), qsizetype(e.size()));
                QCOMPARE(entries, expected);
            }
    }

    // Every entry reads whole in a closed list: its text fits the list's text area.
    void entriesReadWholeInAClosedList() {
        WindowFixture f;
        for (const auto& row : puzzle::categories) {
            auto* list = f.get<QComboBox>(puzzle::cellName(3, row.category));
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = false;
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) <=
                             field.width() - 2,
                         qPrintable(list->itemText(i)));
        }
    }

    void tabCycle() {
        WindowFixture f;
        QStringList expected;
        for (int n = 1; n <= 5; ++n)
            for (const char* row : {"Boja", "Poreklo", "Pice", "Sport", "Ljubimac"})
                if (n == 1 || QString(row) != "Sport")
                    expected << QString("CMB_%1_%2").arg(n).arg(row);
        expected << "CMD_Uputstvo"
                 << "CMD_Provera"
                 << "CMD_Restart"
                 << "CMD_O"
                 << "CMD_Izlaz";
        for (int n = 1; n <= 5; ++n)
            expected << QString("PIC_Kuca_%1").arg(n);
        for (int n = 2; n <= 5; ++n)
            expected << QString("CMB_%1_Sport").arg(n);
        QCOMPARE(expected.size(), 35);

        QCOMPARE(focusName(), expected.front());
        QStringList visited{focusName()};
        for (int i = 0; i < 35; ++i) {
            f.key(Qt::Key_Tab);
            visited << focusName();
        }
        QCOMPARE(visited.mid(0, 35), expected);
        QCOMPARE(visited.back(), expected.front()); // from the last back to the first

        QStringList backwards;
        for (int i = 0; i < 35; ++i) {
            f.key(Qt::Key_Backtab, Qt::ShiftModifier);
            backwards.prepend(focusName());
        }
        QCOMPARE(backwards, expected);
    }

    // Enter presses the check button and Esc the restart button, unless a button with the
    // focus takes Enter or Space itself.
    void keysWithTheFocusOn_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Effect>("effect");
        QTest::newRow("list, Enter") << "CMB_2_Pice" << int(Qt::Key_Return) << Effect::Check;
        QTest::newRow("list, keypad Enter") << "CMB_2_Pice" << int(Qt::Key_Enter) << Effect::Check;
        QTest::newRow("list, Esc") << "CMB_2_Pice" << int(Qt::Key_Escape) << Effect::Restart;
        QTest::newRow("house box, Enter") << "PIC_Kuca_4" << int(Qt::Key_Return) << Effect::Check;
        QTest::newRow("house box, Esc") << "PIC_Kuca_4" << int(Qt::Key_Escape) << Effect::Restart;
        QTest::newRow("house box, Space") << "PIC_Kuca_4" << int(Qt::Key_Space) << Effect::Nothing;
        QTest::newRow("instructions, Enter")
            << "CMD_Uputstvo" << int(Qt::Key_Return) << Effect::Instructions;
        QTest::newRow("instructions, Space")
            << "CMD_Uputstvo" << int(Qt::Key_Space) << Effect::Instructions;
        QTest::newRow("instructions, Esc")
            << "CMD_Uputstvo" << int(Qt::Key_Escape) << Effect::Restart;
        QTest::newRow("restart, Enter") << "CMD_Restart" << int(Qt::Key_Return) << Effect::Restart;
        QTest::newRow("check, Space") << "CMD_Provera" << int(Qt::Key_Space) << Effect::Check;
        QTest::newRow("about, Enter") << "CMD_O" << int(Qt::Key_Return) << Effect::About;
    }
    void keysWithTheFocusOn() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Effect, effect);
        WindowFixture f;
        f.pickByKeys("CMB_1_Boja", "Plava");
        f.focus(focus.toStdString());
        QCOMPARE(effectOf(f, [&] { f.key(Qt::Key(key)); }), effect);
    }

    // With a list's drop-down open, Enter picks and Esc closes it; neither reaches the window.
    void openDropDownTakesEnterAndEscape() {
        WindowFixture f;
        auto* list = f.get<QComboBox>("CMB_3_Boja");
        f.focus("CMB_3_Boja");
        f.key(Qt::Key_Space);
        QTRY_VERIFY(list->view()->isVisible());
        QString highlighted;
        QList<SeenMessage> seen = f.answering([&] {
            QTest::keyClick(list->view(), Qt::Key_Down);
            highlighted = list->view()->currentIndex().data().toString();
            QTest::keyClick(list->view(), Qt::Key_Return);
        });
        QTRY_VERIFY(!list->view()->isVisible());
        QVERIFY(seen.isEmpty());
        QVERIFY(!highlighted.trimmed().isEmpty());
        QCOMPARE(list->currentText(), highlighted);
        QCOMPARE(f.houseColour(3), highlighted); // the pick was a click
        QCOMPARE(f.checkCaption(), QString("&Provera (3)"));

        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!list->view()->isVisible());
        QCOMPARE(list->currentText(), highlighted); // no restart
    }

    void accessKeys_data() {
        QTest::addColumn<int>("letter");
        QTest::addColumn<Effect>("effect");
        QTest::newRow("Alt+U") << int(Qt::Key_U) << Effect::Instructions;
        QTest::newRow("Alt+P") << int(Qt::Key_P) << Effect::Check;
        QTest::newRow("Alt+R") << int(Qt::Key_R) << Effect::Restart;
        QTest::newRow("Alt+O") << int(Qt::Key_O) << Effect::About;
        // Alt+I ends the program: the last test plays it.
    }
    void accessKeys() {
        QFETCH(int, letter);
        QFETCH(Effect, effect);
        WindowFixture f;
        f.pickByKeys("CMB_1_Boja", "Plava");
        QCOMPARE(effectOf(f, [&] { f.key(Qt::Key(letter), Qt::AltModifier); }), effect);
    }

    // A colour pick paints its own house box with the colour's picture at its own size, the
    // box's last row and column staying black; the other boxes stay black.
    void colourPicksPaintTheirHouse_data() {
        QTest::addColumn<int>("house");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("red on 2 by keys") << 2 << "Crvena" << false;
        QTest::newRow("red on 2 by mouse") << 2 << "Crvena" << true;
        QTest::newRow("white on 1") << 1 << "Bela" << true;
        QTest::newRow("blue on 3") << 3 << "Plava" << false;
        QTest::newRow("green on 4") << 4 << "Zelena" << true;
        QTest::newRow("yellow on 5") << 5 << "Zuta" << false;
    }
    void colourPicksPaintTheirHouse() {
        QFETCH(int, house);
        QFETCH(QString, colour);
        QFETCH(bool, byMouse);
        WindowFixture f;
        const std::string list = puzzle::cellName(house, puzzle::Category::Boja);
        if (byMouse)
            f.pickByMouse(list, colour);
        else
            f.pickByKeys(list, colour);
        QCOMPARE(f.get<QComboBox>(list)->currentText(), colour);

        const QImage expected = pictures::image(*assets::houseOf(colour.toStdString()));
        for (int n = 1; n <= 5; ++n) {
            const QImage shown = f.w(puzzle::houseBoxName(n))->grab().toImage();
            QCOMPARE(shown.size(), QSize(33, 33));
            for (int y = 0; y < 33; ++y)
                for (int x = 0; x < 33; ++x) {
                    const QColor want = n == house && x < 32 && y < 32 ? expected.pixelColor(x, y)
                                                                       : QColor(Qt::black);
                    if (shown.pixelColor(x, y) != want)
                        QFAIL(qPrintable(QString("house %1 at %2,%3").arg(n).arg(x).arg(y)));
                }
        }
    }

    // The blank entry leaves the colour; a new colour replaces it; Restart clears it.
    void colourListHistory() {
        WindowFixture f;
        f.pickByKeys("CMB_2_Boja", "Crvena");
        QCOMPARE(f.houseColour(2), QString("Crvena"));
        f.pickByKeys("CMB_2_Boja", "Zuta");
        QCOMPARE(f.houseColour(2), QString("Zuta"));
        f.pickByMouse("CMB_2_Boja", " ");
        QCOMPARE(f.houseColour(2), QString("Zuta"));
        f.pickByMouse("CMB_2_Boja", "Plava");
        f.pickByMouse("CMB_2_Boja", "Plava"); // the same entry again is a pick too
        QCOMPARE(f.houseColour(2), QString("Plava"));
        f.pickByKeys("CMB_2_Pice", "Pivo"); // other rows have no handler
        for (int n : {1, 3, 4, 5})
            QCOMPARE(f.houseColour(n), QString());
        QTest::mouseClick(f.w("CMD_Restart"), Qt::LeftButton);
        QCOMPARE(f.board(), all(" "));
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(f.houseColour(n), QString());
    }

    // The check's cases played through the window: steps are "check", "solve" (choose the
    // solution), "blank" (one list back to the blank entry) and "spoil" (one wrong word).
    void checks_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");     // text of each check's message
        QTest::addColumn<QStringList>("openCaptions"); // the button while each was open
        QTest::addColumn<QStringList>("captions");     // the button after each OK
        QTest::newRow("wrong at start")
            << QStringList{"check"} << QStringList{tryAgain} << QStringList{"&Provera (3)"}
            << QStringList{"&Provera (2)"};
        QTest::newRow("24 right, one blank")
            << QStringList{"solve", "blank", "check"} << QStringList{tryAgain}
            << QStringList{"&Provera (3)"} << QStringList{"&Provera (2)"};
        QTest::newRow("three wrong")
            << QStringList{"check", "check", "check"} << QStringList{tryAgain, tryAgain, exhausted}
            << QStringList{"&Provera (3)", "&Provera (2)", "&Provera (1)"}
            << QStringList{"&Provera (2)", "&Provera (1)", "&Provera (3)"};
        QTest::newRow("right on the first")
            << QStringList{"solve", "check"} << QStringList{right} << QStringList{"&Provera (3)"}
            << QStringList{"&Provera (2)"};
        QTest::newRow("right on the third")
            << QStringList{"check", "check", "solve", "check"}
            << QStringList{tryAgain, tryAgain, right}
            << QStringList{"&Provera (3)", "&Provera (2)", "&Provera (1)"}
            << QStringList{"&Provera (2)", "&Provera (1)", "&Provera (0)"};
        QTest::newRow("wrong at zero after a right one")
            << QStringList{"check", "check", "solve", "check", "spoil", "check"}
            << QStringList{tryAgain, tryAgain, right, exhausted}
            << QStringList{"&Provera (3)", "&Provera (2)", "&Provera (1)", "&Provera (0)"}
            << QStringList{"&Provera (2)", "&Provera (1)", "&Provera (0)", "&Provera (3)"};
        QTest::newRow("below zero")
            << QStringList{"solve", "check", "check", "check", "check", "check"}
            << QStringList{right, right, right, right, right}
            << QStringList{"&Provera (3)", "&Provera (2)", "&Provera (1)", "&Provera (0)",
                           "&Provera (-1)"}
            << QStringList{"&Provera (2)", "&Provera (1)", "&Provera (0)", "&Provera (-1)",
                           "&Provera (-2)"};
    }
    void checks() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, openCaptions);
        QFETCH(QStringList, captions);
        WindowFixture f;
        int check = 0;
        for (const QString& step : steps) {
            if (step == "solve") {
                f.fillSolution();
            } else if (step == "blank") {
                f.pickByKeys("CMB_4_Sport", " ");
            } else if (step == "spoil") {
                f.pickByKeys("CMB_1_Pice", "Mleko");
            } else {
                const QStringList before = f.board();
                const QList<SeenMessage> seen =
                    f.answering([&] { QTest::mouseClick(f.w("CMD_Provera"), Qt::LeftButton); });
                QCOMPARE(seen.size(), 1);
                const SeenMessage& m = seen.front();
                QCOMPARE(m.text, messages[check]);
                QCOMPARE(m.title, title);
                QCOMPARE(m.icon, QMessageBox::Information);
                QCOMPARE(m.buttonCount, 1);
                QCOMPARE(m.format, Qt::PlainText);
                QCOMPARE(m.checkCaption, openCaptions[check]);
                if (m.text == exhausted) {
                    // Already clear behind the message.
                    QCOMPARE(m.board, all(" "));
                    for (int n = 1; n <= 5; ++n)
                        QCOMPARE(f.houseColour(n), QString());
                } else {
                    QCOMPARE(m.board, before);
                    QCOMPARE(f.board(), before);
                }
                QCOMPARE(f.checkCaption(), captions[check]);
                ++check;
            }
        }
        QCOMPARE(check, messages.size());
    }

    void instructions() {
        WindowFixture f;
        f.pickByKeys("CMB_5_Boja", "Zuta");
        const QStringList before = f.board();
        const QList<SeenMessage> seen =
            f.answering([&] { QTest::mouseClick(f.w("CMD_Uputstvo"), Qt::LeftButton); });
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen[0].text.startsWith("Trobekov test inteligencije\nUputstvo za resavanje\n\n"
                                        "Ovaj zadatak"));
        QVERIFY(seen[0].text.endsWith("Imate ukupno 3 pokusaja. Srecno!"));
        QCOMPARE(seen[0].text.count('\n'), 7);
        QCOMPARE(seen[0].title, title);
        QCOMPARE(seen[0].icon, QMessageBox::Information);
        QCOMPARE(f.board(), before);
        QCOMPARE(f.checkCaption(), QString("&Provera (3)"));
        QCOMPARE(f.houseColour(5), QString("Zuta"));
    }

    // The About dialog, opened by click or access key and closed in each of its ways, leaves
    // the game as it was and is gone afterwards.
    void aboutDialog_data() {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("close");
        for (const char* close : {"Enter", "Esc", "OK", "close box"}) {
            QTest::addRow("click, %s", close) << false << close;
            QTest::addRow("Alt+O, %s", close) << true << close;
        }
    }
    void aboutDialog() {
        QFETCH(bool, byKey);
        QFETCH(QString, close);
        WindowFixture f;
        f.pickByKeys("CMB_2_Boja", "Zelena");
        f.answering([&] { QTest::mouseClick(f.w("CMD_Provera"), Qt::LeftButton); });
        const QStringList board = f.board();

        const bool opened = f.withAbout(
            [&] {
                if (byKey)
                    f.key(Qt::Key_O, Qt::AltModifier);
                else
                    QTest::mouseClick(f.w("CMD_O"), Qt::LeftButton);
            },
            [&](QDialog& dialog) {
                QCOMPARE(dialog.objectName(), QString("FRM_O"));
                QCOMPARE(dialog.windowTitle(), QString("O programu"));
                QCOMPARE(dialog.size(), QSize(365, 355));
                QCOMPARE(dialog.focusWidget()->objectName(), QString("CMD_Ok"));
                // The main window takes no input meanwhile.
                QTest::mouseClick(f.window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  f.w("CMD_Provera")->geometry().center());
                QCOMPARE(f.checkCaption(), QString("&Provera (2)"));
                QWidget* ok = dialog.findChild<QWidget*>("CMD_Ok");
                if (close == "Enter")
                    QTest::keyClick(ok, Qt::Key_Return);
                else if (close == "Esc")
                    QTest::keyClick(ok, Qt::Key_Escape);
                else if (close == "OK")
                    QTest::mouseClick(ok, Qt::LeftButton);
                else
                    dialog.close();
            });
        QVERIFY(opened);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(f.window().findChildren<QDialog*>().isEmpty()); // released on closing
        QCOMPARE(f.board(), board);
        QCOMPARE(f.houseColour(2), QString("Zelena"));
        QCOMPARE(f.checkCaption(), QString("&Provera (2)"));
        QCOMPARE(f.get<QLabel>("LBL_Provera")->text(), QString("2"));
    }

    void aboutDialogContents() {
        WindowFixture f;
        f.withAbout(
            [&] { QTest::mouseClick(f.w("CMD_O"), Qt::LeftButton); },
            [&](QDialog& d) {
                auto label = [&](const char* name) { return d.findChild<QLabel*>(name); };
                QCOMPARE(label("Label2")->text(), QString("Trobekov test inteligencije"));
                QCOMPARE(label("Label2")->font().pixelSize(), 13);
                QVERIFY(label("Label2")->font().bold());
                QCOMPARE(label("Label1")->text(), QString("Verzija: 1.0 (build: 1.9.06)"));
                QVERIFY(label("Label3")->text().startsWith("Autor: "));
                QCOMPARE(label("Label7")->text(),
                         QString("Ako naidjete na neku gresku, bicu zahvalan ako "
                                 "posaljite e-mail i ukazete na istu."));
                QCOMPARE(label("Label8")->text(), QString("Hvala na koriscenju ovog proizvoda!"));
                QCOMPARE(label("Label5")->text(), QString());
                // The header's lines, each whole with a pixel to spare.
                for (const char* name : {"Label2", "Label1", "Label9", "Label3", "Label4"}) {
                    QCOMPARE(label(name)->pos().x(), 128);
                    QVERIFY2(label(name)->fontMetrics().horizontalAdvance(label(name)->text()) <
                                 label(name)->width(),
                             name);
                }
                QCOMPARE(d.findChild<QWidget*>("Picture2")->geometry(), QRect(0, 0, 365, 104));
                QCOMPARE(d.findChild<QWidget*>("Image1")->geometry(), QRect(0, 0, 125, 104));
                auto* icon = d.findChild<main_window::PictureBox*>("IMG_Icon");
                QCOMPARE(icon->geometry(), QRect(317, 0, 48, 48));
                QCOMPARE(icon->picture(), f.get<main_window::PictureBox>("IMG_Icon")->picture());
                QVERIFY(icon->picture());
                // Tab: OK, the header panel, and back.
                d.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                QTRY_COMPARE(focusName(), QString("CMD_Ok"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(focusName(), QString("Picture2"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(focusName(), QString("CMD_Ok"));
                d.accept();
            });
    }

    // The close box closes the only window, and the application quits with it.
    void closingTheWindowEndsTheProgram() {
        WindowFixture f;
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        QVERIFY(f.window().testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(f.window().close());
        QVERIFY(!f.window().isVisible());
    }

    // Last, since it ends the application's event loop: Alt+I leaves at once with code 0.
    void exitEndsTheProgramAtOnce() {
        WindowFixture f;
        QTimer::singleShot(0, [&] { f.key(Qt::Key_I, Qt::AltModifier); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!f.window().isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
