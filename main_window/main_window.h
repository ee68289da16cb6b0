// FRM_Main, the game's window: its controls, its keys and its event handlers.
#pragma once

#include "form_window.h"
#include "widgets.h"

#include <QWidget>

namespace main_window {

// What the game's windows need of the whole application, set in main() once the application
// exists and before any window is built: the game's style, and the main window's role for
// screen readers. Tests that build windows without main() call it too; it may run again.
void setUpApplication();

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();

    const FormWidgets& controls() const { return binding_.controls(); }

protected:
    // Enter and Esc that no control took: the default and the cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    FormBinding binding_;
    Notice* notice_; // the window's child
};

} // namespace main_window
