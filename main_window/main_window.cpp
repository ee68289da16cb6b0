// FRM_Main: built from its description, its clicks routed to the game's handlers.
#include "main_window.h"

#include "controls.h"
#include "pictures.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPushButton>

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

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , controls_(forms::mainForm(), this)
    , toolkit_(this, controls_)
    , game_(toolkit_) {
    QAccessible::installFactory(frameInterface);
    setWindowTitle(QString::fromStdString(forms::mainForm().caption));
    setWindowIcon(pictures::windowIcon());

    // Every list and button reports its clicks to the game, which knows which have handlers.
    for (const auto& [name, widget] : controls_.all()) {
        if (auto* list = qobject_cast<widgets::DropDownList*>(widget))
            connect(list, &widgets::DropDownList::picked, this,
                    [this, name = name] { game_.click(name); });
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            connect(button, &QPushButton::clicked, this,
                    [this, name = name] { game_.click(name); });
    }

    game_.Form_Load();
    controls_.widget(forms::mainForm().tabOrder().front()->name)->setFocus();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // A list with its drop-down open, or a focused button, has taken Enter and Esc already.
    QPushButton* pressed = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressed = controls_.defaultButton();
        break;
    case Qt::Key_Escape:
        pressed = controls_.cancelButton();
        break;
    default:
        break;
    }
    if (!pressed || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    pressed->click();
}

} // namespace main_window
