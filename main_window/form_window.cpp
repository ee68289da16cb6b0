// Builds a form's window, wires its events to the game's handlers and places a dialog.
#include "form_window.h"

#include "widgets.h"

#include <QKeyEvent>
#include <QScreen>

namespace main_window {

Qt::WindowFlags flagsOf(forms::Window window) {
    const Qt::WindowFlags fixed = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                  Qt::MSWindowsFixedSizeDialogHint;
    switch (window) {
    case forms::Window::Main:
        return Qt::Window | fixed | Qt::WindowMinimizeButtonHint;
    case forms::Window::Dialog:
        return Qt::Dialog | fixed;
    }
    return Qt::Window;
}

FormBinding::FormBinding(const forms::Form& form, QWidget* window, puzzle::Picture mainIcon)
    : form_(form)
    , controls_(form, window)
    , toolkit_(window, controls_, std::move(mainIcon))
    , handlers_(puzzle::handlersOf(form.name, toolkit_)) {
    window->setWindowTitle(QString::fromStdString(form.caption));
    if (!handlers_)
        return; // a form without handlers of its own only shows its controls
    // Every list reports its picks and every button its clicks; the routing says which
    // handler each runs.
    for (const auto& [name, widget] : controls_.all()) {
        if (auto* list = qobject_cast<DropDownList*>(widget))
            QObject::connect(list, &DropDownList::picked, window,
                             [this, name = name] { run(forms::Event::Pick, name); });
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            QObject::connect(button, &QPushButton::clicked, window,
                             [this, name = name] { run(forms::Event::Click, name); });
    }
}

void FormBinding::run(forms::Event event, std::string_view control) {
    if (const std::string handler = forms::handlerFor(form_, event, control); !handler.empty())
        handlers_->click(handler);
}

bool FormBinding::pressKey(const QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter && event->key() != Qt::Key_Escape)
        return false;
    const std::string pressed =
        forms::handlerFor(form_, enter ? forms::Event::Enter : forms::Event::Escape);
    if (pressed.empty())
        return false;
    // Pressed as the player would press it, so that it is drawn pressed and reports its click.
    controls_.control<QPushButton>(pressed)->click();
    return true;
}

void FormBinding::load() {
    if (handlers_)
        handlers_->Form_Load();
    const auto order = form_.tabOrder();
    if (!order.empty())
        controls_.widget(order.front()->name)->setFocus();
}

FormDialog::FormDialog(const forms::Form& form, QWidget* parent, puzzle::Picture mainIcon)
    : QDialog(parent, flagsOf(form.window))
    , binding_(form, this, std::move(mainIcon)) {
    setModal(true);
    // Enter presses the default button wherever the focus is, as in any dialog.
    if (QPushButton* ok = controls().defaultButton())
        ok->setDefault(true);
    binding_.load();
}

void FormDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not over the window that opened it.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    // Esc presses the cancel button, running its handler, rather than closing the dialog past it.
    if (!binding_.pressKey(event))
        QDialog::keyPressEvent(event);
}

} // namespace main_window
