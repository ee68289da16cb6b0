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
    // The control whose click handler an event of the page runs (forms::handlerFor): "pick"
    // or "click" of the named control, or "key" Enter or Escape that no control took; "" for
    // any other event.
    std::string handlerFor(std::string_view kind, std::string_view name) const;
    // Gives the first control in the tab order the focus.
    void focusFirst() const;

private:
    const forms::Form& form_;
    std::string client_;
};

} // namespace web
