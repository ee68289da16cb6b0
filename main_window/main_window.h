// FRM_Main, the game's window: its controls, its keys and its event handlers.
#pragma once

#include "form_builder.h"
#include "game.h"
#include "qt_toolkit.h"

#include <QWidget>

namespace main_window {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();

    const widgets::Controls& controls() const { return controls_; }

protected:
    // Enter and Esc that no control took: the check and the restart button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    widgets::Controls controls_;
    QtToolkit toolkit_;
    puzzle::Game game_;
};

} // namespace main_window
