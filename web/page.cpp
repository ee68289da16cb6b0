// A form's controls on the page: written as HTML from the description, or found there where the
// page was written with them.
#include "page.h"

#include "dom.h"
#include "events.h"
#include "page_html.h"

#include <cstdlib>

namespace web {

Page::Page(const forms::Form& form, std::string client, std::string_view container)
    : form_(form)
    , client_(std::move(client)) {
    // The whole form goes to the page as one piece of HTML, which the browser takes in at once.
    if (!dom::exists(client_))
        dom::insertHtml(container, formHtml(form, client_));
    // Nothing chosen: the text is empty, whatever the page was written or left with.
    dom::unselectLists(client_);
}

const forms::Control& Page::control(std::string_view name) const {
    const forms::Control* c = form_.find(name);
    if (!c) {
        // Said as a bad description is said at start, in place of the game.
        dom::fail(forms::noControl(form_, name));
        std::abort();
    }
    return *c;
}

std::string Page::handlerFor(std::string_view kind, std::string_view name) const {
    using forms::Event;
    if (kind == "pick")
        return forms::handlerFor(form_, Event::Pick, name);
    if (kind == "click")
        return forms::handlerFor(form_, Event::Click, name);
    if (kind == "key" && name == "Enter")
        return forms::handlerFor(form_, Event::Enter);
    if (kind == "key" && name == "Escape")
        return forms::handlerFor(form_, Event::Escape);
    return {};
}

void Page::focusFirst() const {
    if (const auto order = form_.tabOrder(); !order.empty())
        dom::focus(id(order.front()->name));
}

} // namespace web
