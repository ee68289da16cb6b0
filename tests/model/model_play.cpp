// The reference model as a program of its own, for tests written in other languages: it reads
// one action a line from its input and answers each with the model's state as one line of JSON,
// so that a browser test plays against the very rules the Qt random play uses.
//
//   new                 a fresh game, as a page that loads anew starts one
//   pick HOUSE ROW N    entry N (0 to 5) picked in the list of house HOUSE (1 to 5), row ROW
//   keys HOUSE ROW N    the same entry reached with the arrow keys, each step a pick
//   check | restart | instructions
//   tab 1 | tab -1      Tab, Shift+Tab
//   focus NAME          the focus put on a control
//   state               nothing done
//
// Each answer: {"texts": [25 texts, house by house], "house": [5 colour words, "" for none],
// "attempts": N, "checkCaption": "...", "focus": "...", "messages": [{"title", "text"}]}, the
// messages being those the action showed. A line it cannot read is answered {"error": "..."}.
#include "game_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iostream>
#include <sstream>
#include <string>

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QJsonObject state(const model::Game& g, const std::vector<model::Message>& shown) {
    QJsonArray texts, houses, messages;
    for (const std::string& t : g.texts)
        texts.append(q(t));
    for (const std::string& h : g.house)
        houses.append(q(h));
    for (const model::Message& m : shown)
        messages.append(QJsonObject{{"title", q(m.title)}, {"text", q(m.text)}});
    return {{"texts", texts},         {"house", houses},
            {"attempts", g.attempts}, {"checkCaption", q(g.checkCaption)},
            {"focus", q(g.focus)},    {"messages", messages}};
}

} // namespace

int main() {
    model::Game game;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string action;
        words >> action;
        std::vector<model::Message> shown;
        std::string error;
        if (action == "new") {
            game = model::Game();
        } else if (action == "pick" || action == "keys") {
            int house = 0, row = -1, entry = -1;
            words >> house >> row >> entry;
            if (!words || house < 1 || house > 5 || row < 0 || row > 4 || entry < 0 || entry > 5)
                error = "pick and keys take a house (1-5), a row (0-4) and an entry (0-5)";
            else if (action == "pick")
                game.pick(house, row, entry);
            else
                game.pickByKeys(house, row, entry);
        } else if (action == "check") {
            shown = game.check();
        } else if (action == "restart") {
            game.restart();
        } else if (action == "instructions") {
            shown = game.instructions();
        } else if (action == "tab") {
            int direction = 0;
            words >> direction;
            if (direction == 1 || direction == -1)
                game.tab(direction);
            else
                error = "tab takes 1 or -1";
        } else if (action == "focus") {
            words >> game.focus;
        } else if (action != "state") {
            error = "no such action: " + action;
        }
        const QJsonObject answer =
            error.empty() ? state(game, shown) : QJsonObject{{"error", q(error)}};
        // One line, flushed: the caller waits for it before its next step.
        std::cout << QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString()
                  << std::endl;
    }
    return 0;
}
