// The page's elements as the binding reaches them: each call goes to the page's script
// (page.js), which makes and changes the elements and runs the modal boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dom {

// Whether the page holds an element of that id.
bool exists(std::string_view id);
// Adds elements written as HTML at the end of the element `parent`.
void insertHtml(std::string_view parent, std::string_view html);
// Replaces an element's content with HTML.
void setHtml(std::string_view id, std::string_view html);
// Leaves every list inside `parent` with nothing chosen.
void unselectLists(std::string_view parent);
void setAttribute(std::string_view id, std::string_view attribute, std::string_view value);
// The element's text, exactly as stored.
void setText(std::string_view id, std::string_view text);
std::string text(std::string_view id);
// A list's choice; -1 is no choice.
int selectedIndex(std::string_view id);
void select(std::string_view id, int index);
int optionCount(std::string_view id);
std::string optionText(std::string_view id, int index);
// Shows the picture file at `url` in a picture box ("" clears it), at its own size in CSS pixels
// or stretched over the box, never smoothed.
void setPicture(std::string_view id, std::string_view url, bool stretch);
void focus(std::string_view id);
void setTitle(std::string_view title);
// A modal dialog `id` with its title bar, centred on the game, for a form's client area.
void openDialog(std::string_view id, std::string_view caption);
void closeDialog(std::string_view id);
// Waits for the next event in the open dialog: "click NAME", "key Enter", "key Escape", "close".
std::string waitDialog(std::string_view id);
// The message box: its title, the information icon, the text (a CR breaks the line) and OK;
// returns once the player has closed it.
void showMessage(std::string_view title, std::string_view text);
// The game window goes, no event reaches the program any more, and the page says how to start
// again.
void endProgram();
// The game takes input from now on.
void ready();
// Shows a fault that keeps the game from starting, in place of the game.
void fail(std::string_view text);

// The languages the player asks for, most wanted first: the one the page is shown in, which the
// page chose from its own chooser's where the address carries it (?lang=), else the browser's.
std::vector<std::string> requestedLanguages();
// Fetches the catalogue of a language the game ships (by gettext's name) and passes its bytes
// to web_catalogue, or nothing there where it cannot be had.
void loadCatalogue(std::string_view language);

} // namespace dom
