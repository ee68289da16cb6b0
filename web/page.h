// A form's controls as elements of the page, placed and styled from the form description.
#pragma once

#include "forms.h"

#include <map>
#include <string>
#include <string_view>

namespace web {

// A button's caption as HTML: "&" marks the next letter as the access key, underlined.
std::string captionHtml(std::string_view caption);
// The access key a caption marks, in lower case, or "".
std::string accessKey(std::string_view caption);

class Page {
public:
    // Makes every control of `form` inside the element `client`, which it sizes to the form's
    // client area. The main window's controls keep their names as ids; another form's are
    // prefixed with its name, since ids are unique in a page.
    Page(const forms::Form& form, std::string client);

    const forms::Form& form() const { return form_; }
    // The element of a control; every name the game uses was checked to exist.
    std::string id(std::string_view name) const;
    const forms::Control* described(std::string_view name) const { return form_.find(name); }
    // The buttons Enter and Esc press where no control takes them; "" where none.
    const std::string& defaultButton() const { return defaultButton_; }
    const std::string& cancelButton() const { return cancelButton_; }
    // Gives the first control in the tab order the focus.
    void focusFirst() const;

private:
    const forms::Form& form_;
    std::string client_;
    std::string prefix_;
    std::string defaultButton_, cancelButton_;
};

} // namespace web
