// FRM_Main: built from its description, its clicks routed to the game's handlers.
#include "main_window.h"

#include "controls.h"
#include "pictures.h"

#include <QKeyEvent>
#include <QPushButton>

namespace main_window {

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , controls_(forms::mainForm(), this)
    , toolkit_(this, controls_)
    , game_(toolkit_) {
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
    const char* pressed = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressed = "CMD_Provera";
        break;
    case Qt::Key_Escape:
        pressed = "CMD_Restart";
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    controls_.get<QPushButton>(pressed)->click();
}

} // namespace main_window
