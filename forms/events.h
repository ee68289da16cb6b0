// What the player does to a form's window, as every binding reports it, and the control whose
// click handler that runs: the one routing of events between the toolkits and the game.
#pragma once

#include "forms.h"

#include <string>
#include <string_view>

namespace forms {

// What a binding saw the player do.
enum class Event {
    Pick,   // an entry of a list chosen: in its open drop-down, or stepped to with it closed
    Click,  // a button pressed: by the pointer, its access key, or Space on it
    Enter,  // Enter that no control of the window took
    Escape, // Esc that no control of the window took
};

// The control of `form` whose click handler `event` on `control` runs: the list picked, the
// button clicked, and for Enter and Esc (`control` unused) the default and the cancel button.
// "" where the event runs none: a pick of what is not a list, a click of what is not a button,
// a control the form lacks, or a key the form has no button for.
std::string handlerFor(const Form& form, Event event, std::string_view control = {});

} // namespace forms
