// A form written as HTML from its description, for the page to take in at once: at start, at
// build time (so the page shows the game before the program has loaded), and for each dialog.
#pragma once

#include "forms.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

// The client area `client` with every control of `form` inside it, each in its container, each
// element's id its control's name unique among the forms (forms::Form::uniqueName), since ids are
// unique in a page.
std::string formHtml(const forms::Form& form, std::string_view client);
// The media queries the page's style is written with, each a word the style holds in its place
// ("@NARROW@") and the query, from the main window's size and its arrangement for a finger:
// where the window is arranged for a finger, where in cards, and where in columns.
std::vector<std::pair<std::string, std::string>> styleMedia(const forms::Form& form);
// Where the page serves the picture file of an asset.
std::string pictureUrl(assets::Asset asset);
// Text as HTML, the characters that mark it up escaped.
std::string escapedText(std::string_view text);
// A button's caption as HTML: "&" marks the next letter as the access key, underlined.
std::string captionHtml(std::string_view caption);
// The access key a caption marks, its letter whole in UTF-8, in lower case where it is ASCII
// (the page compares the others in lower case), or "".
std::string accessKey(std::string_view caption);

} // namespace web
