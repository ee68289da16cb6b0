// The meaning of a WM_COMMAND: each kind of control's notices as the game's events.
#include "commands.h"

#include <optional>

#ifdef _WIN32
#include <windows.h>
static_assert(win32::command::ok == IDOK && win32::command::cancel == IDCANCEL);
static_assert(win32::command::clicked == BN_CLICKED);
static_assert(win32::command::selectionChanged == CBN_SELCHANGE &&
              win32::command::selectionChosen == CBN_SELENDOK);
#endif

namespace win32 {

namespace {

std::optional<forms::Event> eventOf(const forms::Control* c, int code, bool dropped) {
    if (!c)
        return {};
    switch (c->kind) {
    case forms::Kind::List:
        // Chosen in the open drop-down, or stepped to with the list closed.
        if (code == command::selectionChosen || (code == command::selectionChanged && !dropped))
            return forms::Event::Pick;
        return {};
    case forms::Kind::Button:
        if (code == command::clicked)
            return forms::Event::Click;
        return {};
    default:
        return {};
    }
}

} // namespace

std::string commandHandler(const forms::Form& form, std::string_view control, int id, int code,
                           bool fromControl, bool dropped) {
    // The dialog manager's Enter and Esc come as IDOK and IDCANCEL from no control where the
    // window holds no control of that id right in it (a button inside a picture box is not).
    std::optional<forms::Event> event;
    if (!fromControl && id == command::ok)
        event = forms::Event::Enter;
    else if (!fromControl && id == command::cancel)
        event = forms::Event::Escape;
    else
        event = eventOf(form.find(control), code, dropped);
    return event ? forms::handlerFor(form, *event, control) : std::string();
}

} // namespace win32
