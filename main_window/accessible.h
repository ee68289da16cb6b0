// What a screen reader reads of the game's own widgets: a list's chosen entry as its value and
// text, and a picture as an image, or as a panel where it holds controls.
#pragma once

namespace main_window {

// Makes the game's widgets known to Qt's accessibility; once is enough, more does no harm.
void installAccessibility();

} // namespace main_window
