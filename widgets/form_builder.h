// Builds a form's controls as Qt widgets from the form description.
#pragma once

#include "forms.h"
#include "toolkit.h"

#include <QWidget>

#include <map>
#include <string>
#include <string_view>

namespace widgets {

// Device-independent pixels for a length in twips.
int pixels(int twips);
QRect pixelRect(const forms::Control& control);
QFont qtFont(const forms::Font& font);
QColor roleColour(forms::Colour colour, const QPalette& palette);
// The picture a control shows when its form opens, with what a screen reader says of it.
puzzle::Picture assetPicture(forms::Asset asset);

// The controls of one window, by object name.
class Controls {
public:
    // Creates every control of `form` inside `window`, sizes the window to its client area and
    // sets the window's font and the tab order.
    Controls(const forms::Form& form, QWidget* window);

    QWidget* widget(std::string_view name) const;
    template <typename T> T* get(std::string_view name) const {
        return qobject_cast<T*>(widget(name));
    }
    const std::map<std::string, QWidget*, std::less<>>& all() const { return widgets_; }

private:
    std::map<std::string, QWidget*, std::less<>> widgets_;
};

} // namespace widgets
