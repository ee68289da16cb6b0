// The main window played as a player plays it: its layout, keys, picks, checks and the About box.
#include "window_fixture.h"

#include "described.h"
#include "form_window.h"
#include "pictures.h"
#include "puzzle_data.h"
#include "widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QWindow>

using testing::SeenMessage;
using testing::WindowFixture;

namespace {

// A described message as a Qt message box shows it: its carriage returns as line feeds.
QString shown(const QString& key) {
    return described::message(key).replace('\r', '\n');
}

const QString tryAgain = shown("wrongAttemptsLeft");
const QString exhausted = shown("wrongAllUsed");
const QString right = shown("right");
const QString title = described::message("title");

// The controls of a described form, each as a data row named after it.
void controlRows(const QString& form, const std::function<bool(const QJsonObject&)>& wanted,
                 const std::function<void(QTestData&, const QJsonObject&)>& columns) {
    for (const auto& value : described::form(form)["controls"].toArray()) {
        const QJsonObject c = value.toObject();
        if (wanted(c))
            columns(QTest::newRow(qPrintable(c["name"].toString())) << c["name"].toString(), c);
    }
}

QString provera(int attempts) {
    return described::checkCaption(attempts);
}

QStringList all(const QString& text) {
    return QStringList(25, text);
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The icon file's image of the given size and bits a pixel, as Qt's own reader decodes it: the
// file's directory names each image's bits, which the decoded image no longer shows.
QImage iconFileImage(int size, int bits) {
    QFile file(PICTURES_DIR "/icon.ico");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ico = file.readAll();
    const auto u16 = [&](qsizetype at) { return quint8(ico[at]) | quint8(ico[at + 1]) << 8; };
    QImageReader reader(file.fileName());
    for (int i = 0; 6 + 16 * i + 8 <= ico.size() && i < u16(4); ++i) {
        const qsizetype entry = 6 + 16 * i;
        if (quint8(ico[entry]) == size && u16(entry + 6) == bits)
            return reader.jumpToImage(i) ? reader.read() : QImage();
    }
    return {};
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
    // Every control where the description places it, in device-independent pixels relative to
    // its container; a line is one pixel thick. A label whose text would be cut grows to the
    // right by the few pixels it needs, the rest of its place kept.
    void geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        controlRows(
            "FRM_Main", [](const QJsonObject&) { return true; },
            [](QTestData& row, const QJsonObject& c) {
                QRect place = described::pixels(c);
                if (c["kind"].toString() == "line")
                    place.setHeight(1);
                row << place;
            });
    }
    void geometry() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        WindowFixture f;
        QWidget* w = f.w(name.toStdString());
        auto* label = qobject_cast<QLabel*>(w);
        // The last column the text's ink reaches, from the label's left edge.
        const int ink = label ? label->fontMetrics().boundingRect(label->text()).right() : 0;
        if (!label || ink < place.width()) {
            QCOMPARE(w->geometry(), place);
            return;
        }
        const QRect g = w->geometry();
        QCOMPARE(g.topLeft(), place.topLeft());
        QCOMPARE(g.height(), place.height());
        QVERIFY2(
            ink < g.width(),
            qPrintable(
                QString("%1 reaches column %2 of %3").arg(label->text()).arg(ink).arg(g.width())));
        QVERIFY(g.width() <= place.width() + 4);
    }

    // The window's font wherever a control names none of its own.
    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        const QJsonObject windowFont = described::form("FRM_Main")["font"].toObject();
        controlRows(
            "FRM_Main",
            [](const QJsonObject& c) {
                const QString kind = c["kind"].toString();
                return kind == "label" || kind == "list" || kind == "button";
            },
            [&](QTestData& row, const QJsonObject& c) {
                const QJsonObject font = c.contains("font") ? c["font"].toObject() : windowFont;
                row << font["face"].toString()
                    << int(std::lround(font["points"].toDouble() * 4 / 3)) << font["bold"].toBool();
            });
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        WindowFixture f;
        const QFont font = f.w(name.toStdString())->font();
        // The face asked for is the description's own where it is installed, else the game's
        // metric-compatible stand-in for it; and the face drawn is the face asked for, not one
        // the font configuration falls back to, whichever fonts the machine has.
        const std::string_view standInFace = forms::standIn(face.toStdString());
        const QString standIn =
            QString::fromUtf8(standInFace.data(), qsizetype(standInFace.size()));
        QCOMPARE(font.family(), QFontDatabase::families().contains(face) ? face : standIn);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        QCOMPARE(QFontInfo(font).family(), font.family());
    }

    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        controlRows(
            "FRM_Main", [](const QJsonObject& c) { return c.contains("caption"); },
            [](QTestData& row, const QJsonObject& c) { row << c["caption"].toString(); });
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
        controlRows(
            "FRM_Main", [](const QJsonObject& c) { return c.contains("toolTip"); },
            [](QTestData& row, const QJsonObject& c) { row << c["toolTip"].toString(); });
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
        QCOMPARE(w.size(), described::clientPixels("FRM_Main"));
        QCOMPARE(w.minimumSize(), w.maximumSize()); // cannot be resized
        QVERIFY(w.windowTitle().startsWith(described::form("FRM_Main")["captionStart"].toString()));
        QVERIFY(w.windowTitle().endsWith(")"));
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!w.windowIcon().isNull());
        QCOMPARE(w.windowIcon().availableSizes().size() >= 3, true);
        // The hidden controls.
        for (const auto& value : described::form("FRM_Main")["controls"].toArray()) {
            const QJsonObject c = value.toObject();
            QCOMPARE(f.w(c["name"].toString().toStdString())->isVisible(),
                     c["visible"].toBool(true));
        }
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
            const QRect tile = described::placeInWindow(QString("LBL_Kuca_%1").arg(n));
            const QRect box = described::placeInWindow(QString("PIC_Kuca_%1").arg(n));
            // The tile's corners, its caption's line left of the box, the box's corner and just
            // inside it.
            for (QPoint p : {tile.topRight() + QPoint(0, 1), tile.bottomLeft() + QPoint(2, -4),
                             tile.bottomRight(), box.topLeft(), box.topLeft() + QPoint(1, 1)})
                QCOMPARE(shot.pixelColor(p), block);
        }
    }

    // The header shows the icon's 48-pixel true-colour image, pixel for pixel over the header's
    // white, not the 8-bit image of the same size beside it in the file.
    void headerShowsTheTrueColourIcon() {
        WindowFixture f;
        const QImage icon = iconFileImage(48, 32);
        QVERIFY2(!icon.isNull(), "no 48-pixel 32-bit image in icon.ico");
        const QRect place = described::placeInWindow("IMG_Icon");
        QCOMPARE(place.size(), icon.size());
        QImage want(icon.size(), QImage::Format_RGB32);
        want.fill(f.window().palette().color(QPalette::Base));
        QPainter(&want).drawImage(0, 0, icon);
        const QImage shown = f.window().grab(place).toImage().convertToFormat(want.format());
        int differing = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                differing += shown.pixel(x, y) != want.pixel(x, y);
        QCOMPARE(differing, 0);
    }

    void listsStartEmptyWithTheirEntries() {
        WindowFixture f;
        for (int house = 1; house <= 5; ++house)
            for (const auto& suffix : described::suffixes()) {
                auto* list =
                    f.get<QComboBox>(QString("CMB_%1_%2").arg(house).arg(suffix).toStdString());
                QVERIFY(list);
                QVERIFY(!list->isEditable());
                QCOMPARE(list->currentIndex(), -1);
                QCOMPARE(list->currentText(), QString());
                QStringList entries;
                for (int i = 0; i < list->count(); ++i)
                    entries << list->itemText(i);
                QCOMPARE(entries, described::entries(suffix));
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
        const QStringList expected = described::tabOrder("FRM_Main");
        QCOMPARE(focusName(), expected.front());
        QStringList visited{focusName()};
        for (int i = 0; i < expected.size(); ++i) {
            f.key(Qt::Key_Tab);
            visited << focusName();
        }
        QCOMPARE(visited.mid(0, expected.size()), expected);
        QCOMPARE(visited.back(), expected.front()); // from the last back to the first

        QStringList backwards;
        for (int i = 0; i < expected.size(); ++i) {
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
        QCOMPARE(f.checkCaption(), provera(3));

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

        const auto& store = puzzle::colourPictures();
        const auto picked = std::find_if(store.begin(), store.end(), [&](const auto& c) {
            return c.word == colour.toStdString();
        });
        QVERIFY(picked != store.end());
        const QImage expected = pictures::image(picked->picture);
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
        QTest::newRow("wrong at start") << QStringList{"check"} << QStringList{tryAgain}
                                        << QStringList{provera(3)} << QStringList{provera(2)};
        QTest::newRow("24 right, one blank")
            << QStringList{"solve", "blank", "check"} << QStringList{tryAgain}
            << QStringList{provera(3)} << QStringList{provera(2)};
        QTest::newRow("three wrong")
            << QStringList{"check", "check", "check"} << QStringList{tryAgain, tryAgain, exhausted}
            << QStringList{provera(3), provera(2), provera(1)}
            << QStringList{provera(2), provera(1), provera(3)};
        QTest::newRow("right on the first") << QStringList{"solve", "check"} << QStringList{right}
                                            << QStringList{provera(3)} << QStringList{provera(2)};
        QTest::newRow("right on the third") << QStringList{"check", "check", "solve", "check"}
                                            << QStringList{tryAgain, tryAgain, right}
                                            << QStringList{provera(3), provera(2), provera(1)}
                                            << QStringList{provera(2), provera(1), provera(0)};
        QTest::newRow("wrong at zero after a right one")
            << QStringList{"check", "check", "solve", "check", "spoil", "check"}
            << QStringList{tryAgain, tryAgain, right, exhausted}
            << QStringList{provera(3), provera(2), provera(1), provera(0)}
            << QStringList{provera(2), provera(1), provera(0), provera(3)};
        QTest::newRow("below zero")
            << QStringList{"solve", "check", "check", "check", "check", "check"}
            << QStringList{right, right, right, right, right}
            << QStringList{provera(3), provera(2), provera(1), provera(0), provera(-1)}
            << QStringList{provera(2), provera(1), provera(0), provera(-1), provera(-2)};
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
                QVERIFY(m.informationIcon);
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
        QCOMPARE(seen[0].text, shown("instructions"));
        QCOMPARE(seen[0].title, title);
        QVERIFY(seen[0].informationIcon);
        QCOMPARE(f.board(), before);
        QCOMPARE(f.checkCaption(), provera(3));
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
                QCOMPARE(dialog.windowTitle(), described::form("FRM_O")["caption"].toString());
                QCOMPARE(dialog.size(), described::clientPixels("FRM_O"));
                QCOMPARE(dialog.focusWidget()->objectName(), QString("CMD_Ok"));
                // The main window takes no input meanwhile.
                QTest::mouseClick(f.window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  f.w("CMD_Provera")->geometry().center());
                QCOMPARE(f.checkCaption(), (provera(2)));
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
        QCOMPARE(f.checkCaption(), (provera(2)));
        QCOMPARE(f.get<QLabel>("LBL_Provera")->text(), QString("2"));
    }

    void aboutDialogContents() {
        WindowFixture f;
        f.withAbout(
            [&] { QTest::mouseClick(f.w("CMD_O"), Qt::LeftButton); },
            [&](QDialog& d) {
                for (const auto& value : described::form("FRM_O")["controls"].toArray()) {
                    const QJsonObject c = value.toObject();
                    const QString name = c["name"].toString();
                    auto* w = d.findChild<QWidget*>(name);
                    QVERIFY2(w, qPrintable(name));
                    const QRect place = described::pixels(c);
                    auto* label = qobject_cast<QLabel*>(w);
                    auto* button = qobject_cast<QPushButton*>(w);
                    if (c.contains("caption"))
                        QCOMPARE(label ? label->text() : button->text(), c["caption"].toString());
                    if (c.contains("captionStart"))
                        QVERIFY2(label->text().startsWith(c["captionStart"].toString()),
                                 qPrintable(name));
                    if (c.contains("font"))
                        QCOMPARE(w->font().bold(), c["font"].toObject()["bold"].toBool());
                    // Labels fitted to their text or wrapped into their width keep the
                    // corner (and a wrapped one its width); the rest keep their whole
                    // place.
                    if (c["fit"].toBool()) {
                        QCOMPARE(w->pos(), place.topLeft());
                        // Whole, with a pixel to spare.
                        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <
                                     label->width(),
                                 qPrintable(name));
                    } else if (c["wrap"].toBool())
                        QCOMPARE(QRect(w->pos(), QSize(w->width(), place.height())), place);
                    else if (c["kind"].toString() != "frame")
                        QCOMPARE(w->geometry(), place);
                }
                auto* icon = d.findChild<main_window::PictureBox*>("IMG_Icon");
                QCOMPARE(icon->picture(), f.get<main_window::PictureBox>("IMG_Icon")->picture());
                QVERIFY(icon->picture());
                // Tab: the described order, which PIC_Ok may be passed over in.
                QStringList order = described::tabOrder("FRM_O");
                order.removeAll("PIC_Ok");
                d.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                QTRY_COMPARE(focusName(), order.front());
                QStringList visited;
                for (int i = 0; i < order.size(); ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    visited << focusName();
                }
                QCOMPARE(visited, order.mid(1) + order.mid(0, 1));
                d.accept();
            });
    }

    // The close box closes the only window, and the program's event loop ends with it.
    void closingTheWindowEndsTheProgram() {
        WindowFixture f;
        QTimer::singleShot(0, [&] { f.window().close(); });
        // Should the loop go on, this ends it with a code that fails the check.
        QTimer watchdog;
        watchdog.callOnTimeout([] { QApplication::exit(2); });
        watchdog.start(30000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!f.window().isVisible());
    }

    // Alt+I leaves the event loop at once with code 0.
    void exitEndsTheProgramAtOnce() {
        WindowFixture f;
        QTimer::singleShot(0, [&] { f.key(Qt::Key_I, Qt::AltModifier); });
        QTimer watchdog;
        watchdog.callOnTimeout([] { QApplication::exit(2); });
        watchdog.start(30000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!f.window().isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
