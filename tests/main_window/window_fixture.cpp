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

QList<SeenMessage> WindowFixture::answering(const std::function<void()>& action) {
    QList<SeenMessage> seen;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append({box->text(), box->windowTitle(), box->icon(), int(box->buttons().size()),
                     box->textFormat(), checkCaption(), board()});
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
