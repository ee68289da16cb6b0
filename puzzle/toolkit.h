// The operations the game logic asks of its window toolkit: the Qt, Win32 and web bindings
// implement them for their real windows, and the tests' in-memory window for the rules.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace puzzle {

// An image held by the toolkit. Copies of a Picture share the one image; an empty Picture is
// "no picture", which clears a picture box to its background.
class PictureData {
public:
    virtual ~PictureData() = default;
};
using Picture = std::shared_ptr<const PictureData>;

// The window as the logic sees it: controls are named by their object names ("CMB_3_Pice").
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Text of a drop-down list: its chosen entry exactly, or "" while nothing is chosen.
    virtual std::string listText(std::string_view list) const = 0;
    // Makes `text`, one of the list's entries, the chosen and shown one.
    virtual void setListText(std::string_view list, std::string_view text) = 0;
    // Caption of a label, returned exactly as it was stored.
    virtual std::string labelCaption(std::string_view label) const = 0;
    // Stores and shows a label's caption as plain text.
    virtual void setLabelCaption(std::string_view label, std::string_view caption) = 0;
    // Shows a button's caption at once; "&" marks the next letter as its access key.
    virtual void setButtonCaption(std::string_view button, std::string_view caption) = 0;
    // The picture a picture box shows (shared, not copied).
    virtual Picture picture(std::string_view box) const = 0;
    // Shows `picture` in a picture box; the form's empty picture clears it to its background.
    virtual void setPicture(std::string_view box, Picture picture) = 0;
    // Shows `picture` in an image control, scaled to it where the image stretches.
    virtual void setImagePicture(std::string_view image, Picture picture) = 0;
    // The main window's own picture, which is empty.
    virtual Picture formPicture() const = 0;
    // The main window's icon, whichever form asks: a dialog has none of its own.
    virtual Picture formIcon() const = 0;
    // Modal message box with the information icon and one OK button, the only kind the game
    // shows; a CR (character 13) in `text` starts a new line.
    virtual void showMessage(std::string_view text, std::string_view title) = 0;
    // Loads `form` afresh and shows it modally; returns once it has been unloaded.
    virtual void showFormModally(std::string_view form) = 0;
    // Unloads the form this toolkit drives; the showFormModally that opened it returns.
    virtual void unloadForm() = 0;
    // Ends the program at once: no further events run and every window goes away.
    virtual void endProgram() = 0;
};

} // namespace puzzle
