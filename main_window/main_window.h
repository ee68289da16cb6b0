// FRM_Main, the game's window: its controls, its keys and its event handlers.
#pragma once

#include "form_window.h"

#include <QWidget>

namespace main_window {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();

    const widgets::Controls& controls() const { return binding_.controls(); }

protected:
    // Enter and Esc that no control took: the default and the cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    widgets::FormBinding binding_;
};

} // namespace main_window
