// The rules of the game, restated plainly for the model; the words, texts and tab order are
// the described ones, or a catalogue's translations of them.
#include "game_model.h"

#include "described.h"

#include <algorithm>

namespace model {

namespace {

// Empty until translateWith sets it, and shown then returns its input unchanged. Being a
// function-local static, it exists from the first call, whichever function asks first.
std::function<std::string(const std::string&)>& translation() {
    static std::function<std::string(const std::string&)> translate;
    return translate;
}

// Built on first use with the translation installed at that moment and then kept. solutionWord
// caches the same way, so translateWith has to run before either is first called, or the words
// stay in the earlier language.
const std::array<std::array<std::string, 6>, 5>& rowEntries() {
    static const auto rows = [] {
        std::array<std::array<std::string, 6>, 5> r;
        const QStringList suffixes = described::suffixes();
        for (size_t row = 0; row < r.size(); ++row) {
            const QStringList list = described::entries(suffixes[qsizetype(row)]);
            for (size_t i = 0; i < r[row].size(); ++i)
                r[row][i] = shown(list[qsizetype(i)].toStdString());
        }
        return r;
    }();
    return rows;
}

} // namespace

void translateWith(std::function<std::string(const std::string&)> translate) {
    translation() = std::move(translate);
}

// Tries the whole text first, then the text with one number replaced, and falls back to the input.
// A result equal to what was passed in counts as no translation.
std::string shown(const std::string& described) {
    const auto& translate = translation();
    if (!translate || described.empty())
        return described;
    if (std::string text = translate(described); text != described)
        return text;
    // Each number in turn, as the catalogue may hold the text with it as "%s".
    for (size_t digits = described.find_first_of("0123456789"); digits != std::string::npos;) {
        // A number that ends the text makes the search return npos, which the minimum turns into
        // the text's length.
        const size_t end =
            std::min(described.find_first_not_of("0123456789", digits), described.size());
        // A minus sign directly before the digits belongs to the number: "a -3 b" becomes "a %s
        // b", and "-3" is put back afterwards.
        const size_t from = digits > 0 && described[digits - 1] == '-' ? digits - 1 : digits;
        std::string pattern = described;
        pattern.replace(from, end - from, "%s");
        if (std::string text = translate(pattern); text != pattern) {
            if (const size_t at = text.find("%s"); at != std::string::npos)
                text.replace(at, 2, described.substr(from, end - from));
            return text;
        }
        digits = described.find_first_of("0123456789", end);
    }
    return described;
}

Message message(const char* key) {
    // Line by line, as the catalogues hold the messages.
    std::string text;
    for (const QString& line : described::message(key).split('\r'))
        text += shown(line.toStdString()) + "\n";
    // Drops the newline added after the last line; split yields at least one piece, so there is
    // one to drop.
    text.pop_back();
    return {text, shown(described::message("title").toStdString())};
}

const std::vector<std::string>& tabStops() {
    static const std::vector<std::string> stops = [] {
        std::vector<std::string> s;
        for (const QString& name : described::tabOrder("FRM_Main"))
            s.push_back(name.toStdString());
        return s;
    }();
    return stops;
}

std::string listName(int house, int row) {
    return QString("CMB_%1_%2").arg(house).arg(described::suffixes()[row]).toStdString();
}

const std::array<std::string, 6>& entries(int row) {
    return rowEntries()[size_t(row)];
}

const std::string& solutionWord(int house, int row) {
    static const auto answer = [] {
        std::array<std::array<std::string, 5>, 5> a;
        for (int h = 1; h <= 5; ++h)
            for (int r = 0; r < 5; ++r)
                a[size_t(h - 1)][size_t(r)] =
                    shown(described::solution(h, described::suffixes()[r]).toStdString());
        return a;
    }();
    return answer[size_t(house - 1)][size_t(row)];
}

// checkCaption is computed from attempts, so attempts must stay declared before it in the class:
// members initialise in declaration order.
Game::Game()
    : attempts(described::facts()["attempts"].toInt())
    , checkCaption(shown(described::checkCaption(attempts).toStdString()))
    , focus(tabStops().front()) {}

void Game::pick(int h, int row, int entry) {
    const std::string& word = entries(row)[size_t(entry)];
    text(h, row) = word;
    // Only the colour lists paint; the blank entry keeps the colour shown.
    if (row == 0 && word != " ")
        house[size_t(h - 1)] = word;
}

// Picks every entry on the way, so a colour list repaints the house at each step. An empty text
// starts at -1, before the first entry: reaching entry 2 picks 0, 1 and 2.
void Game::pickByKeys(int h, int row, int entry) {
    const auto& list = entries(row);
    const std::string& now = text(h, row);
    int at = now.empty() ? -1 : int(std::find(list.begin(), list.end(), now) - list.begin());
    while (at != entry) {
        at += at < entry ? 1 : -1;
        pick(h, row, at);
    }
}

std::vector<Message> Game::check() {
    --attempts;
    bool right = true;
    for (int h = 1; h <= 5; ++h)
        for (int row = 0; row < 5; ++row)
            right = right && text(h, row) == solutionWord(h, row);
    std::vector<Message> shown;
    if (right) {
        shown.push_back(message("right"));
    } else if (attempts > 0) {
        shown.push_back(message("wrongAttemptsLeft"));
    } else {
        // Clears the lists before the attempts are refilled, so the caption computed below shows
        // the full count again.
        restart();
        attempts = described::facts()["attempts"].toInt();
        shown.push_back(message("wrongAllUsed"));
    }
    // The local vector named shown hides the function, hence the qualified call.
    checkCaption = model::shown(described::checkCaption(attempts).toStdString());
    return shown;
}

// Lists go back to the blank entry " ", not to the empty text that pickByKeys treats as no
// selection. Attempts and focus are left alone.
void Game::restart() {
    texts.fill(" ");
    house.fill("");
}

std::vector<Message> Game::instructions() const {
    return {message("instructions")};
}

void Game::tab(int direction) {
    const auto& stops = tabStops();
    const long n = long(stops.size());
    const long at = std::find(stops.begin(), stops.end(), focus) - stops.begin();
    // Adding n before the second remainder keeps the index non-negative: with 4 stops, going back
    // from 0 gives -1, then 3.
    focus = stops[size_t(((at + direction) % n + n) % n)];
}

} // namespace model
