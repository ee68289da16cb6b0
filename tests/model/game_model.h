// A reference model of the game, written from its rules alone: what the window must show after
// each thing a player does. It shares no code with the game.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace model {

// Plays in a language other than the described texts: every described text the model shows
// (an entry, a line of a message, a title, a caption) as `translate` gives it, a number in it
// standing as "%s" for the lookup. Set before the model's first use.
void translateWith(std::function<std::string(const std::string&)> translate);
// A described text as the model shows it.
std::string shown(const std::string& described);

// A message as the window shows it: lines broken with '\n'.
struct Message {
    std::string text;
    std::string title;
    bool operator==(const Message&) const = default;
};

// A described message as the window shows it ("right", "wrongAttemptsLeft", ...).
Message message(const char* key);
// The places the focus visits with Tab, in order.
const std::vector<std::string>& tabStops();
// The name of list `row` (0 to 4, top to bottom) of house `house` (1 to 5).
std::string listName(int house, int row);
// The six entries of a row's lists, in the order they show.
const std::array<std::string, 6>& entries(int row);
const std::string& solutionWord(int house, int row);

struct Game {
    std::array<std::string, 25> texts{}; // house by house, row by row; "" until a pick
    std::array<std::string, 5> house{};  // the colour word each house shows, "" for none
    int attempts;
    std::string checkCaption;
    std::string focus; // the first tab stop at start

    Game();

    std::string& text(int house, int row) { return texts[(house - 1) * 5 + row]; }

    // One pick of entry `entry` in a list: its click event.
    void pick(int house, int row, int entry);
    // The lists' arrow keys: every step on the way is a pick of its own.
    void pickByKeys(int house, int row, int entry);
    std::vector<Message> check();
    void restart();
    std::vector<Message> instructions() const;
    // Tab (+1) or Shift+Tab (-1).
    void tab(int direction);
};

} // namespace model
