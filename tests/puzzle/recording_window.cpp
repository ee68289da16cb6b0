// The in-memory main window: a map per kind of control, and a log of what the logic asked.
#include "recording_window.h"

#include "described.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace testing {

using puzzle::categories;
using puzzle::houseCount;

namespace {

// Throws on an unknown name where operator[] would quietly add it, so a misspelt control fails the
// test at once. Returns a reference into the map, const if the map is, which the setters assign
// through.
template <typename Map> auto& at(Map& map, std::string_view name, const char* kind) {
    const auto found = map.find(name);
    if (found == map.end())
        throw std::logic_error(std::string("no ") + kind + " named " + std::string(name));
    return found->second;
}

} // namespace

// Enters every control the logic may name, since later lookups throw for a missing one.
RecordingWindow::RecordingWindow()
    : icon_(std::make_shared<NamedPicture>("icon")) {
    for (int house = 1; house <= houseCount; ++house) {
        for (const auto& row : categories) {
            const std::string name = puzzle::cellName(house, row.category);
            lists_[name] = "";
            // Only the address is kept, so the row's information must outlive this window.
            listRows_[name] = &puzzle::info(row.category); // the shown language's entries
        }
        // No picture yet, but the box has to exist for picture and setPicture to find it.
        pictures_[puzzle::houseBoxName(house)] = {};
    }
    // The stores share one map with the house boxes.
    for (const auto& colour : puzzle::colourPictures())
        pictures_[colour.store] = std::make_shared<NamedPicture>(std::string(colour.word));
    // As the described window starts: three attempts, and the check button saying so.
    const int attempts = described::facts()["attempts"].toInt();
    labels_["LBL_Provera"] = std::to_string(attempts);
    buttonCaptions["CMD_Provera"] = described::checkCaption(attempts).toStdString();
    images["IMG_Icon"] = {};
}

// Stands for the player's own choice: the whole log is cleared, so that it holds only what the
// logic asks afterwards.
void RecordingWindow::pick(std::string_view list, std::string_view text) {
    setListText(list, text);
    operations.clear();
}

// Skips the check against the entries and leaves the log alone, so a test can set a text the list
// does not offer.
void RecordingWindow::forceText(std::string_view list, std::string text) {
    at(lists_, list, "list") = std::move(text);
}

// Goes through pick, so the log is empty at the end.
void RecordingWindow::fillSolution() {
    for (int house = 1; house <= houseCount; ++house)
        for (const auto& row : categories)
            pick(puzzle::cellName(house, row.category), puzzle::solutionWord(house, row.category));
}

// Reads the maps directly, because listText would add to the log. Of the pictures it takes only
// those of the houses, not the stores.
Snapshot RecordingWindow::snapshot() const {
    Snapshot s;
    s.lists = lists_;
    for (int house = 1; house <= houseCount; ++house) {
        const std::string box = puzzle::houseBoxName(house);
        s.houseBoxes[box] = pictures_.find(box)->second;
    }
    s.attempts = labels_.find("LBL_Provera")->second;
    s.checkCaption = buttonCaptions.find("CMD_Provera")->second;
    return s;
}

puzzle::Picture RecordingWindow::storePicture(std::string_view colourWord) const {
    for (const auto& colour : puzzle::colourPictures())
        if (colour.word == colourWord)
            return pictures_.find(colour.store)->second;
    throw std::logic_error("no colour " + std::string(colourWord));
}

// Reading a list is logged even though the method is const, and before the lookup, so an unknown
// name is in the log when it throws.
std::string RecordingWindow::listText(std::string_view list) const {
    operations.push_back("listText " + std::string(list));
    return at(lists_, list, "list");
}

void RecordingWindow::setListText(std::string_view list, std::string_view text) {
    // The lookup also proves that the list exists, so the assignment below cannot add a new one. A
    // refused text changes and logs nothing.
    const auto& entries = at(listRows_, list, "list")->entries;
    if (std::find(entries.begin(), entries.end(), text) == entries.end())
        throw std::logic_error(std::string(list) + " has no entry '" + std::string(text) + "'");
    lists_[std::string(list)] = std::string(text);
    operations.push_back("setListText " + std::string(list));
}

// Unlike listText, this read leaves no trace in the log; picture does the same.
std::string RecordingWindow::labelCaption(std::string_view label) const {
    return at(labels_, label, "label");
}

void RecordingWindow::setLabelCaption(std::string_view label, std::string_view caption) {
    at(labels_, label, "label") = std::string(caption);
    operations.push_back("setLabelCaption " + std::string(label));
}

void RecordingWindow::setButtonCaption(std::string_view button, std::string_view caption) {
    at(buttonCaptions, button, "button") = std::string(caption);
    operations.push_back("setButtonCaption " + std::string(button));
}

puzzle::Picture RecordingWindow::picture(std::string_view box) const {
    return at(pictures_, box, "picture box");
}

void RecordingWindow::setPicture(std::string_view box, puzzle::Picture picture) {
    at(pictures_, box, "picture box") = std::move(picture);
    operations.push_back("setPicture " + std::string(box));
}

void RecordingWindow::setImagePicture(std::string_view image, puzzle::Picture picture) {
    at(images, image, "image") = std::move(picture);
    operations.push_back("setImagePicture " + std::string(image));
}

// The snapshot keeps the board as it stood when the message came up, which tells a test whether a
// change was made before or after it. Nothing waits for an answer.
void RecordingWindow::showMessage(std::string_view text, std::string_view title) {
    messages.push_back({std::string(text), std::string(title), snapshot()});
    operations.push_back("showMessage");
}

// Opens nothing and returns at once; a test looks in formsShown.
void RecordingWindow::showFormModally(std::string_view form) {
    formsShown.emplace_back(form);
    operations.push_back("showFormModally " + std::string(form));
}

void RecordingWindow::unloadForm() {
    operations.push_back("unloadForm");
}

// Returns to the caller, so any calls the logic makes after ending are still logged.
void RecordingWindow::endProgram() {
    ended = true;
    operations.push_back("endProgram");
}

} // namespace testing
