// The player's hands for the window tests.
#include "window_fixture.h"

#include "described.h"

#include "form_window.h"
#include "puzzle_data.h"
#include "widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleHints>
#include <QTimer>

namespace testing {

using puzzle::categories;
using puzzle::houseCount;

WindowFixture::WindowFixture() {
    // What main() sets up for the game's windows, before the window is built.
    main_window::setUpApplication();
    window_ = std::make_unique<main_window::MainWindow>();
    // Clicks here come much faster than a player's. With no double-click interval, none counts
    // as a double click, and an open list takes a click on an entry at once: it ignores a
    // release that comes within the interval of its opening, as the release of the press that
    // opened it would (a player's separate click comes later).
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    if (!QTest::qWaitForWindowActive(window_.get()))
        qWarning("the main window did not become active");
}

QStringList WindowFixture::board() const {
    QStringList texts;
    for (int house = 1; house <= houseCount; ++house)
        for (const auto& row : categories)
            texts << get<QComboBox>(puzzle::cellName(house, row.category))->currentText();
    return texts;
}

QString WindowFixture::checkCaption() const {
    return get<QPushButton>("CMD_Provera")->text();
}

QString WindowFixture::houseColour(int house) const {
    const auto& shown = get<main_window::PictureBox>(puzzle::houseBoxName(house))->picture();
    if (!shown)
        return "";
    for (const auto& colour : puzzle::colourPictures())
        if (get<main_window::PictureBox>(colour.store)->picture() == shown)
            return QString::fromUtf8(colour.word.data(), qsizetype(colour.word.size()));
    return "?";
}

void WindowFixture::activate() {
    // A closed modal box leaves no window active on a desktop without a window manager.
    if (!window_->isActiveWindow()) {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
}

void WindowFixture::focus(std::string_view name) {
    activate();
    w(name)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), w(name));
}

void WindowFixture::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    activate();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
    // A letter beyond ASCII (a Cyrillic access key) has no name in QTest's table of keys: the
    // event carries the letter as its text instead.
    if (key > 0xff && key < Qt::Key_Escape) {
        const QString letter = QString(QChar(char16_t(key))).toLower();
        QTest::sendKeyEvent(QTest::Click, target, key, letter, modifiers);
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

void WindowFixture::pickByKeys(std::string_view list, const QString& text) {
    auto* combo = get<QComboBox>(list);
    focus(list);
    const int target = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(target >= 0, qPrintable(text));
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

void WindowFixture::pickByMouse(std::string_view list, const QString& text) {
    auto* combo = get<QComboBox>(list);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = view->model()->index(combo->findText(text), 0);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(!view->window()->isVisible());
}

void WindowFixture::fillSolution() {
    for (int house = 1; house <= houseCount; ++house)
        for (const auto& suffix : described::suffixes())
            pickByKeys(QString("CMB_%1_%2").arg(house).arg(suffix).toStdString(),
                       described::solution(house, suffix));
}

// Whether the box paints the style's information icon: every opaque pixel of the icon's picture
// stands, as painted, somewhere in the box's icon label.
static bool paintsInformationIcon(QMessageBox* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!label || !label->isVisible())
        return false;
    const QImage painted = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon =
        box->style()
            ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, box)
            .pixmap(label->pixmap().deviceIndependentSize().toSize(), painted.devicePixelRatio())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull() || icon.width() > painted.width() || icon.height() > painted.height())
        return false;
    for (int top = 0; top + icon.height() <= painted.height(); ++top)
        for (int left = 0; left + icon.width() <= painted.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < icon.height(); ++y)
                for (int x = 0; same && x < icon.width(); ++x)
                    if (qAlpha(icon.pixel(x, y)) == 255)
                        same = painted.pixel(left + x, top + y) == icon.pixel(x, y);
            if (same)
                return true;
        }
    return false;
}

QList<SeenMessage> WindowFixture::answering(const std::function<void()>& action) {
    QList<SeenMessage> seen;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append({box->text(), box->windowTitle(), paintsInformationIcon(box),
                     int(box->buttons().size()), box->textFormat(), checkCaption(), board()});
        QTest::keyClick(box, Qt::Key_Enter);
    });
    watch.start();
    action();
    QCoreApplication::processEvents();
    return seen;
}

bool WindowFixture::withAbout(const std::function<void()>& action,
                              const std::function<void(QDialog&)>& inside) {
    bool opened = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<main_window::FormDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || opened)
            return;
        opened = true;
        inside(*dialog);
        // A check that failed inside must not leave the dialog open and the test hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
    watch.start();
    action();
    QCoreApplication::processEvents();
    return opened;
}

} // namespace testing
