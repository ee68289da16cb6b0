// The main window's procedures and event handlers, run against any Toolkit.
#pragma once

#include "toolkit.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

// Message texts and their title. Lines are joined with a bare CR, as the message box expects.
// The title is the described text, spelled "Trbekov" as described, not the game's name.
inline constexpr std::string_view messageTitle = "Trbekov test inteligencije";
// What a screen reader is told when Esc starts the game again: every pick is gone at once,
// and nothing that has the focus says so.
inline constexpr std::string_view restartedWords = "Nova igra.";
inline constexpr std::string_view attemptsLabel = "LBL_Provera";
inline constexpr std::string_view checkButton = "CMD_Provera";
inline constexpr std::string_view mainForm = "FRM_Main";
inline constexpr std::string_view aboutForm = "FRM_O";
inline constexpr std::string_view iconImage = "IMG_Icon"; // both forms' header icon
inline constexpr std::string_view aboutOkButton = "CMD_Ok";
// The attempts a round gives: the count the game starts with and restores after the last one.
inline constexpr int attemptsPerRound = 3;

// The check button's caption for the count of attempts left as the attempts label holds it:
// "&Provera (2)".
std::string checkCaption(std::string_view attemptsLeft);

// The instructions message, CR-separated.
std::string instructionsText();

// Every text a message box of the game shows, CR-separated, for a binding that must know them
// before they are shown (the browser's fonts hold only the letters the game draws).
std::vector<std::string> messageTexts();

// What the logic needs a named control to be.
enum class ControlUse { List, Label, Button, PictureBox, Image };
struct UsedControl {
    std::string name;
    ControlUse use;
};
// Every control of `form` ("FRM_Main", "FRM_O") whose name the logic and its handlers use:
// a window is checked against it once, when it is built, so no lookup in a handler can fail.
std::vector<UsedControl> controlsUsed(std::string_view form);

// The event handlers of one form, as its window reports events to them.
class FormHandlers {
public:
    virtual ~FormHandlers() = default;
    // The form's load event, raised once its controls are made and before it is shown.
    virtual void Form_Load() = 0;
    // Runs the click handler of the named control; controls without one are ignored.
    // Returns whether the control has a handler.
    virtual bool click(std::string_view control) = 0;
};

// The handlers of `form` ("FRM_Main", "FRM_O") on `window`; null for a form the game does not
// have.
std::unique_ptr<FormHandlers> handlersOf(std::string_view form, Toolkit& window);

// The game keeps no state of its own: everything that lasts between two events is a caption,
// text or picture of the window's controls, read and written through the toolkit.
class Game : public FormHandlers {
public:
    explicit Game(Toolkit& window)
        : w_(window) {}

    // Load of the main window: the header shows the window's icon.
    void Form_Load() override;
    // Clears all 25 lists to the blank entry and empties the five house boxes.
    void Restart();
    // The colour rule for house 1 to 5: CMB_1_Boja_Click ... CMB_5_Boja_Click.
    void CMB_Boja_Click(int house);
    // Spends an attempt, compares the board with the solution and says the outcome.
    void CMD_Provera_Click();
    void CMD_Uputstvo_Click();
    void CMD_Restart_Click() { Restart(); }
    void CMD_O_Click();
    void CMD_Izlaz_Click();

    bool click(std::string_view control) override;

private:
    int attemptsLeft() const;
    bool boardIsSolved() const;

    Toolkit& w_;
};

// FRM_O, the About dialog: it shows the main window's icon and its OK button unloads it.
class About : public FormHandlers {
public:
    explicit About(Toolkit& window)
        : w_(window) {}

    // Load of the dialog: its header shows the main window's icon, having none of its own.
    void Form_Load() override;
    void CMD_Ok_Click();

    bool click(std::string_view control) override;

private:
    Toolkit& w_;
};

} // namespace puzzle
