// FRM_Main: built from its description, with the main window's icon, role and keys.
#include "main_window.h"

#include "game.h"
#include "language.h"
#include "pictures.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace main_window {

namespace {

// A screen reader knows the main window as a frame, like any application's main window; a
// plain widget would be a filler.
QAccessibleInterface* frameInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(MainWindow::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr; // Qt owns what a factory returns
}

} // namespace

void setUpApplication() {
    // Before any control exists: a style set later would polish every control again.
    if (!qobject_cast<GameStyle*>(QApplication::style()))
        QApplication::setStyle(new GameStyle);   // the application owns its style
    QAccessible::installFactory(frameInterface); // Qt installs a factory once, however often asked
}

MainWindow::MainWindow()
    : QWidget(nullptr, flagsOf(forms::mainForm().window))
    , binding_(forms::mainForm(), this,
               makePicture(QPixmap::fromImage(pictures::iconImage(forms::iconPixels()))))
    , notice_(new Notice(this)) {
    setWindowIcon(pictures::windowIcon());
    binding_.load();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // A list with its drop-down open, or a focused button, has taken Enter and Esc already.
    if (!binding_.pressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Esc has started the game again: every pick is gone, which the player hears.
    if (event->key() == Qt::Key_Escape)
        notice_->say(QString::fromStdString(puzzle::tr(puzzle::restartedWords)));
}

} // namespace main_window
