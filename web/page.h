// A form's controls as elements of the page, placed and styled from the form description.
#pragma once

#include "forms.h"

#include <map>
#include <string>
#include <string_view>

namespace web {

class Page {
public:
    // The controls of `form` in the client area `client`, which is written at the end of the
    // element `container` unless the page already holds it.
    Page(const forms::Form& form, std::string client, std::string_view container);

    const forms::Form& form() const { return form_; }
    // A control of the form; every name the game uses was checked to exist, and a name the
    // form lacks all the same ends the program (forms::noControl).
    const forms::Control& control(std::string_view name) const;
    // The element of a control, which the page holds for every control of the form.
    std::string id(std::string_view name) const { return form_.uniqueName(control(name).name); }
    const forms::Control* described(std::string_view name) const { return form_.find(name); }
    // The buttons Enter and Esc press where no control takes them; "" where none.
    std::string defaultButton() const;
    std::string cancelButton() const;
    // Gives the first control in the tab order the focus.
    void focusFirst() const;

private:
    const forms::Form& form_;
    std::string client_;
};

} // namespace web
