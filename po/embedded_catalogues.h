// The shipped catalogues compiled into the program, for a game that reads no file to show them.
#pragma once

#include <string_view>

namespace puzzle {

// The .mo bytes of a shipped language ("sr", "sr@latin", "en"), or "" for any other.
std::string_view embeddedCatalogue(std::string_view language);

} // namespace puzzle
