// The main window's procedures: Restart, the colour rule, the answer check and the instructions.
#include "game.h"

#include "language.h"
#include "puzzle_data.h"
#include "release.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <string>

namespace puzzle {

namespace {

// Line break inside message texts. The Qt toolkit's messageText() turns each one into a newline
// before the box shows it.
constexpr std::string_view cr = "\r";

// A braced list, so that the parts are looked up in the order they are shown (the catalogue
// template lists them so).
std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

// "CMB_<n>_Boja" gives n, anything else 0.
int colourListHouse(std::string_view control) {
    // Compares against built names instead of parsing digits, so a number outside 1..houseCount
    // matches nothing. Houses count from 1, which leaves 0 free to mean "no house" in click().
    for (int house = 1; house <= houseCount; ++house)
        if (control == cellName(house, Category::Boja))
            return house;
    return 0;
}

// The buttons' click handlers; the colour lists' handler is CMB_Boja_Click with the house.
struct Handler {
    std::string_view control;
    void (Game::*run)();
};
// Both click() and controlsUsed() walk this table, so a row added here is dispatched and also
// listed as a button the form needs. Keep the array size equal to the rows: a spare element would
// have an empty name and a null method pointer.
constexpr std::array<Handler, 5> buttonHandlers{{
    {"CMD_Uputstvo", &Game::CMD_Uputstvo_Click},
    {"CMD_Provera", &Game::CMD_Provera_Click},
    {"CMD_Restart", &Game::CMD_Restart_Click},
    {"CMD_O", &Game::CMD_O_Click},
    {"CMD_Izlaz", &Game::CMD_Izlaz_Click},
}};

std::string congratulationText() {
    return join({tr("Cestitamo!"), cr, tr("Uspesno ste resili Trbekov test.")});
}

std::string tryAgainText() {
    return join({tr("Resenje nije tacno..."), cr, tr("Pokusajte ponovno!")});
}

std::string exhaustedText() {
    return join({tr("Resenje nije tacno..."), cr, tr("Iskoristili ste sva tri pokusaja!")});
}

} // namespace

std::string checkCaption(std::string_view attemptsLeft) {
    return trf("&Provera (%s)", {attemptsLeft});
}

std::string instructionsText() {
    // Each paragraph is one text of the catalogues, so a translator sees it whole.
    return join(
        {tr(release::game), cr, tr("Uputstvo za resavanje"), cr, cr,
         tr("Ovaj zadatak je osmislio poznati naucnik Lodvar Trobet,zbog cega i nosi njegovo "
            "ime. Po njemu, ovaj problem je sposobno da resi samo oko 2% populacije nase "
            "planete Zemlje. Proverite da li spadate u tih 2% ljudi..."),
         cr, cr,
         tr("Ima ukupno pet kuca koje se razlikuju po boji. U svakoj od tih kuca zive osobe "
            "druge nacionalnosti koje piju razlicito pice, bave se razlicitim sportovima i "
            "imaju razlicite kucne ljubimce. Znaci, nemaju nista zajednickog."),
         cr, cr,
         trf("Vas zadatak je da otkrijete ko zivi u kojoj kuci, koje je nacionalnosti, koje "
             "pice pije, kojim se sportom bavi i kog kucnog ljubimca ima. Ovo treba resiti "
             "za 30 minuta. Imate ukupno %s pokusaja. Srecno!",
             {std::to_string(attemptsPerRound)})});
}

// The texts Game passes to showMessage(), available without opening a box. A new message has to be
// added here by hand.
std::vector<std::string> messageTexts() {
    return {congratulationText(), tryAgainText(), exhaustedText(), instructionsText()};
}

// Names each control the form's handlers rely on, with the kind they use it as. An unknown form
// gives an empty list.
std::vector<UsedControl> controlsUsed(std::string_view form) {
    std::vector<UsedControl> used;
    if (form == aboutForm) {
        used.push_back({std::string(iconImage), ControlUse::Image});
        used.push_back({std::string(aboutOkButton), ControlUse::Button});
        return used;
    }
    if (form != mainForm)
        return used;
    used.push_back({std::string(iconImage), ControlUse::Image});
    for (int house = 1; house <= houseCount; ++house) {
        for (const CategoryInfo& row : categories)
            used.push_back({cellName(house, row.category), ControlUse::List});
        used.push_back({houseBoxName(house), ControlUse::PictureBox});
    }
    // These boxes are where CMB_Boja_Click fetches the house pictures from.
    for (const ColourPicture& colour : colourPictures())
        used.push_back({colour.store, ControlUse::PictureBox});
    used.push_back({std::string(attemptsLabel), ControlUse::Label});
    for (const Handler& handler : buttonHandlers)
        used.push_back({std::string(handler.control), ControlUse::Button});
    return used;
}

void Game::Form_Load() {
    w_.setImagePicture(iconImage, w_.formIcon());
}

// Clears the lists and house boxes only; the attempts label and the check button's caption stay as
// they are.
void Game::Restart() {
    for (int house = 1; house <= houseCount; ++house)
        for (const CategoryInfo& row : categories)
            w_.setListText(cellName(house, row.category), blankEntry);
    // Setting a list from code raises no click event in the Qt binding, so the pictures need
    // clearing separately.
    for (int house = 1; house <= houseCount; ++house)
        w_.setPicture(houseBoxName(house), w_.formPicture());
}

void Game::CMB_Boja_Click(int house) {
    const std::string box = houseBoxName(house);
    // The Qt toolkit returns empty text when the list has no current entry.
    const std::string text = w_.listText(cellName(house, Category::Boja));
    // The empty text clears the box; the blank entry " " is no colour and leaves it as it is.
    if (text.empty()) {
        w_.setPicture(box, w_.formPicture());
        return;
    }
    for (const ColourPicture& colour : colourPictures()) {
        if (text == colour.word) {
            w_.setPicture(box, w_.picture(colour.store));
            return;
        }
    }
}

// The label's caption is the stored count, so whoever changes the label changes the count.
int Game::attemptsLeft() const {
    // The label only ever holds a whole number this class wrote, so parsing cannot fail.
    const std::string caption = w_.labelCaption(attemptsLabel);
    int count = 0;
    std::from_chars(caption.data(), caption.data() + caption.size(), count);
    return count;
}

bool Game::boardIsSolved() const {
    // All 25 texts are read, house by house and row by row, before they are compared.
    std::array<std::string, houseCount * categoryCount> board;
    auto cell = board.begin();
    for (int house = 1; house <= houseCount; ++house)
        for (const CategoryInfo& row : categories)
            *cell++ = w_.listText(cellName(house, row.category));

    // The first pass left the iterator at the end. Both passes use the same loop order, which
    // pairs each text with its own solution word.
    cell = board.begin();
    bool solved = true;
    for (int house = 1; house <= houseCount; ++house)
        for (const CategoryInfo& row : categories)
            solved = (*cell++ == solutionWord(house, row.category)) && solved;
    return solved;
}

void Game::CMD_Provera_Click() {
    w_.setLabelCaption(attemptsLabel, std::to_string(attemptsLeft() - 1));

    if (boardIsSolved()) {
        w_.showMessage(congratulationText(), tr(messageTitle));
    } else if (attemptsLeft() > 0) {
        w_.showMessage(tryAgainText(), tr(messageTitle));
    } else {
        // The board is already clear and the count restored while the message is open.
        Restart();
        w_.setLabelCaption(attemptsLabel, std::to_string(attemptsPerRound));
        w_.showMessage(exhaustedText(), tr(messageTitle));
    }

    // Only once the player has closed the message does the button show what is left.
    w_.setButtonCaption(checkButton, checkCaption(w_.labelCaption(attemptsLabel)));
}

void Game::CMD_Uputstvo_Click() {
    w_.showMessage(instructionsText(), tr(messageTitle));
}

void Game::CMD_O_Click() {
    w_.showFormModally(aboutForm);
}

void Game::CMD_Izlaz_Click() {
    w_.endProgram();
}

void About::Form_Load() {
    w_.setImagePicture(iconImage, w_.formIcon());
}

void About::CMD_Ok_Click() {
    w_.unloadForm();
}

// False tells the caller that this form has no handler for the control.
bool About::click(std::string_view control) {
    if (control != aboutOkButton)
        return false;
    CMD_Ok_Click();
    return true;
}

// The caller owns the handlers and gets null for a form name that is neither of the two.
std::unique_ptr<FormHandlers> handlersOf(std::string_view form, Toolkit& window) {
    if (form == mainForm)
        return std::make_unique<Game>(window);
    if (form == aboutForm)
        return std::make_unique<About>(window);
    return nullptr;
}

bool Game::click(std::string_view control) {
    // Colour lists come first, as their handler needs the house number: "CMB_3_Boja" runs
    // CMB_Boja_Click(3). The other lists match nothing here or in the button table, so a click on
    // them returns false.
    if (const int house = colourListHouse(control)) {
        CMB_Boja_Click(house);
        return true;
    }
    for (const Handler& handler : buttonHandlers) {
        if (control == handler.control) {
            (this->*handler.run)();
            return true;
        }
    }
    return false;
}

} // namespace puzzle
