// Which control answers which event: lists their picks, buttons their clicks, and the default
// and cancel buttons Enter and Esc.
#include "events.h"

namespace forms {

namespace {

std::string nameOf(const Control* c) {
    return c ? c->name : std::string();
}

// The control of that name where it is of that kind.
const Control* ofKind(const Form& form, std::string_view name, Kind kind) {
    const Control* c = form.find(name);
    return c && c->kind == kind ? c : nullptr;
}

} // namespace

std::string handlerFor(const Form& form, Event event, std::string_view control) {
    switch (event) {
    case Event::Pick:
        return nameOf(ofKind(form, control, Kind::List));
    case Event::Click:
        return nameOf(ofKind(form, control, Kind::Button));
    case Event::Enter:
        return nameOf(form.defaultButton());
    case Event::Escape:
        return nameOf(form.cancelButton());
    }
    return {};
}

} // namespace forms
