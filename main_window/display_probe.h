// Whether any desktop display answers here: an X server or a Wayland compositor that accepts a
// connection at the address the environment names, asked without a toolkit.
#pragma once

namespace main_window {

// True when the X display of DISPLAY or the Wayland display of WAYLAND_DISPLAY (by libwayland's
// rules: wayland-0 when unset, under XDG_RUNTIME_DIR unless absolute) accepts a connection.
// Nothing is said on the connections, which are closed at once. Always true on Windows, whose
// desktop is always there.
bool displayAnswers();

} // namespace main_window
