// A form as a Qt window: its controls, the toolkit over them and the game's handlers for it.
#pragma once

#include "events.h"
#include "form_widgets.h"
#include "game.h"
#include "qt_toolkit.h"

#include <QDialog>

#include <memory>

namespace main_window {

// The window flags of a form's kind of window.
Qt::WindowFlags flagsOf(forms::Window window);

// A form's controls built inside its window, with every pick and click routed to the form's
// handlers.
class FormBinding {
public:
    FormBinding(const forms::Form& form, QWidget* window, puzzle::Picture mainIcon);

    const FormWidgets& controls() const { return controls_; }
    // Raises the form's load event and gives the first control in the tab order the focus.
    void load();
    // Enter or Esc that no control took: presses the default or the cancel button, and says
    // whether there was one to press.
    bool pressKey(const QKeyEvent* event);

private:
    // Runs the handler, if any, that `event` on `control` runs.
    void run(forms::Event event, std::string_view control);

    const forms::Form& form_;
    FormWidgets controls_;
    QtToolkit toolkit_;
    std::unique_ptr<puzzle::FormHandlers> handlers_;
};

// A form that is a modal dialog, loaded afresh for each showing. Enter and Esc press its default
// and cancel buttons; its close box unloads it.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(const forms::Form& form, QWidget* parent, puzzle::Picture mainIcon);

    const FormWidgets& controls() const { return binding_.controls(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FormBinding binding_;
};

} // namespace main_window
