// An in-memory main window for the logic's tests: it holds the board and records what is shown.
#pragma once

#include "puzzle_data.h"
#include "toolkit.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testing {

// A picture the stand-in can tell apart from others by its name.
struct NamedPicture : puzzle::PictureData {
    explicit NamedPicture(std::string n)
        : name(std::move(n)) {}
    std::string name;
};

// What the window showed at one moment.
struct Snapshot {
    std::map<std::string, std::string, std::less<>> lists; // the 25 cells' texts
    std::map<std::string, puzzle::Picture, std::less<>> houseBoxes;
    std::string attempts;     // caption of LBL_Provera
    std::string checkCaption; // caption of CMD_Provera
};

struct RecordedMessage {
    std::string text;
    std::string title;
    Snapshot whileOpen; // the window as it stood behind the open message
};

class RecordingWindow : public puzzle::Toolkit {
public:
    // The window as it opens: nothing chosen, empty houses, three attempts.
    RecordingWindow();

    // The player picks `text` in `list` (a real pick: the text must be one of its entries).
    void pick(std::string_view list, std::string_view text);
    // Puts any text at all into a list, as no pick could; for rules about unexpected texts.
    void forceText(std::string_view list, std::string text);
    // Chooses the solution in all 25 lists.
    void fillSolution();

    Snapshot snapshot() const;
    // The colour store's picture for a colour word.
    puzzle::Picture storePicture(std::string_view colourWord) const;

    std::vector<RecordedMessage> messages;
    std::vector<std::string> formsShown;
    mutable std::vector<std::string>
        operations; // "setListText CMB_1_Boja", "setPicture PIC_Kuca_1", ...
    bool ended = false;

    std::string listText(std::string_view list) const override;
    void setListText(std::string_view list, std::string_view text) override;
    std::string labelCaption(std::string_view label) const override;
    void setLabelCaption(std::string_view label, std::string_view caption) override;
    void setButtonCaption(std::string_view button, std::string_view caption) override;
    puzzle::Picture picture(std::string_view box) const override;
    void setPicture(std::string_view box, puzzle::Picture picture) override;
    void setImagePicture(std::string_view image, puzzle::Picture picture) override;
    puzzle::Picture formPicture() const override { return {}; }
    puzzle::Picture formIcon() const override { return icon_; }
    void showMessage(std::string_view text, std::string_view title) override;
    void showFormModally(std::string_view form) override;
    void unloadForm() override;
    void endProgram() override;

    std::map<std::string, std::string, std::less<>> buttonCaptions;
    std::map<std::string, puzzle::Picture, std::less<>> images;

private:
    std::map<std::string, std::string, std::less<>> lists_;
    std::map<std::string, const puzzle::CategoryInfo*, std::less<>> listRows_;
    std::map<std::string, std::string, std::less<>> labels_;
    std::map<std::string, puzzle::Picture, std::less<>> pictures_;
    puzzle::Picture icon_;
};

} // namespace testing
