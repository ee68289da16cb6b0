// Builds a form's controls as Qt widgets from the form description.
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

namespace widgets {

// The controls of one window, by object name.
class Controls : private QAccessible::ActivationObserver {
public:
    // Creates every control of `form` inside `window`, sizes the window to its client area and
    // sets the window's font and the tab order. The form has no problems (forms::problems).
    Controls(const forms::Form& form, QWidget* window);
    ~Controls() override;
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    QWidget* widget(std::string_view name) const;
    template <typename T> T* get(std::string_view name) const {
        return qobject_cast<T*>(widget(name));
    }
    const std::map<std::string, QWidget*, std::less<>>& all() const { return widgets_; }
    // The buttons that Enter and Esc press where no control takes them; null where none.
    QPushButton* defaultButton() const { return defaultButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    // Gives each list the hidden label a screen reader names it by, once one is listening.
    void accessibilityActiveChanged(bool active) override;
    void nameLists();

    std::map<std::string, QWidget*, std::less<>> widgets_;
    std::vector<const forms::Control*> lists_;
    bool listsNamed_ = false;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace widgets
