// The widgets of one form, made as Qt widgets from its description and found by name.
#pragma once

#include "forms.h"
#include "toolkit.h"

#include <QAccessible>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace main_window {

// The controls of one window, by object name.
class FormWidgets : private QAccessible::ActivationObserver {
public:
    // Creates every control of `form` inside `window`, sizes the window to its client area and
    // sets the window's font and the tab order. The form has no problems (forms::problems).
    FormWidgets(const forms::Form& form, QWidget* window);
    ~FormWidgets() override;
    FormWidgets(const FormWidgets&) = delete;
    FormWidgets& operator=(const FormWidgets&) = delete;

    // The control of that name; a name the window lacks ends the program (forms::noControl).
    QWidget* widget(std::string_view name) const;
    // The control of that name as a T, or null where it is of another kind.
    template <typename T> T* get(std::string_view name) const {
        return qobject_cast<T*>(widget(name));
    }
    // The control of that name, which must be a T: one of another kind ends the program too
    // (forms::wrongKind).
    template <typename T> T* control(std::string_view name) const {
        T* widget = get<T>(name);
        if (!widget)
            fault(forms::wrongKind(form_, name));
        return widget;
    }
    const std::map<std::string, QWidget*, std::less<>>& all() const { return widgets_; }
    // The button that Enter presses where no control takes it; null where none.
    QPushButton* defaultButton() const { return defaultButton_; }

private:
    // A fault of the program, said as a bad description is said at start; it ends the program.
    [[noreturn]] static void fault(const std::string& line);
    // Gives each list the hidden label a screen reader names it by, once one is listening.
    void accessibilityActiveChanged(bool active) override;
    void nameLists();
    // Each rule after a heading starts past its heading's text (forms::ruleStart).
    void followHeadings(const forms::Form& form) const;

    const forms::Form& form_;
    std::map<std::string, QWidget*, std::less<>> widgets_;
    std::vector<const forms::Control*> lists_;
    bool listsNamed_ = false;
    QPushButton* defaultButton_ = nullptr;
};

} // namespace main_window
