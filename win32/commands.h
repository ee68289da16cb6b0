// What a WM_COMMAND from a control or from the dialog manager means to the game: the control
// whose click handler it runs. Standard C++, so that it is tested without Windows.
#pragma once

#include "events.h"

#include <string>
#include <string_view>

namespace win32 {

// The command ids and notice codes the game answers, as winuser.h numbers them (commands.cpp
// checks them against it where it is built for Windows).
namespace command {
inline constexpr int ok = 1;               // IDOK: the default button, and Enter
inline constexpr int cancel = 2;           // IDCANCEL: the cancel button, and Esc
inline constexpr int clicked = 0;          // BN_CLICKED
inline constexpr int selectionChanged = 1; // CBN_SELCHANGE
inline constexpr int selectionChosen = 9;  // CBN_SELENDOK
} // namespace command

// The notice `code` of command `id` from `control` of `form` (the control of that id; "" where
// none has it), sent by the control itself or, `fromControl` false, by the dialog manager for
// Enter and Esc. `dropped` says whether a list's drop-down is open: a selection that changes
// while it is open is a pick only when the player chooses it, one stepped to with the arrow keys
// in a closed list is a pick at once. Returns the control whose click handler runs, or "".
std::string commandHandler(const forms::Form& form, std::string_view control, int id, int code,
                           bool fromControl, bool dropped);

} // namespace win32
