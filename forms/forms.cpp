// The controls of FRM_Main and FRM_O: tables where each control differs, loops where the
// houses, lists and clues repeat.
#include "forms.h"

#include "game.h"
#include "language.h"
#include "release.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <tuple>

namespace forms {

using puzzle::Category;
using puzzle::houseCount;

using puzzle::tr;
using puzzle::trf;

namespace {

// Takes the strings by value and moves them into the control, so callers can hand over temporaries
// without a copy. Fields not passed here keep the defaults of Control, and the builders set them
// afterwards.
Control make(Kind kind, std::string name, std::string parent, int left, int top, int width,
             int height) {
    Control c;
    c.kind = kind;
    c.name = std::move(name);
    c.parent = std::move(parent);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

Control label(std::string name, std::string parent, int left, int top, int width, int height,
              std::string caption) {
    Control c = make(Kind::Label, std::move(name), std::move(parent), left, top, width, height);
    c.caption = std::move(caption);
    return c;
}

// A rule is given by its two ends and stored as a left edge and a width: from 960 to 6000 gives
// left 960 and width 5040. The height is 0, and toX must not lie left of fromX or the width turns
// negative.
Control line(std::string name, int fromX, int toX, int y) {
    return make(Kind::Line, std::move(name), "", fromX, y, toX - fromX, 0);
}

Control frame(std::string name, int left, int top, int width, int height) {
    return make(Kind::Frame, std::move(name), "", left, top, width, height);
}

// Houses count from 1. House 1 starts at 120, house 3 at 2520 and house 5 at 4920; with lists 1095
// wide, that leaves 105 between neighbours.
int houseLeft(int house) {
    return 120 + 1200 * (house - 1);
}

// Rows of lists: the top of the row's lists, its heading label and the rule after the heading.
struct ListRow {
    Category category;
    const char* caption; // over each list of the row, where the window is arranged for a finger
    int listTop;
    const char* headingName;
    int headingTop, headingWidth;
    const char* lineName;
    int lineFrom;
};
// Each heading stands 240 above its lists and each row 720 below the one before. buildMainForm
// walks this table twice: once inside each house for the lists, once on its own for the headings
// and rules.
constexpr ListRow listRows[] = {
    {Category::Boja, "Boja", 2520, "Label7", 2280, 855, "Line1", 960},
    {Category::Poreklo, "Poreklo", 3240, "Label8", 3000, 1215, "Line2", 1440},
    {Category::Pice, "Pice", 3960, "Label9", 3720, 1695, "Line3", 1800},
    {Category::Sport, "Sport", 4680, "Label10", 4440, 495, "Line4", 600},
    {Category::Ljubimac, "Ljubimac", 5400, "Label11", 5160, 1095, "Line6", 1320},
};

struct ButtonRow {
    const char* name;
    int left;
    const char* caption; // null: the check button's, for a whole round of attempts
    const char* toolTip;
    Role role;
};
// The order of the rows matters twice: mainTabOrder gives the buttons their tab stops in this
// order, and they stand from left to right in it. The gap between 2760 and 7200 also holds the
// hidden LBL_Provera.
constexpr ButtonRow buttons[] = {
    {"CMD_Uputstvo", 120, "&Uputstvo...", "Uputstvo za resavanje Trbekovog testa inteligencije",
     Role::None},
    {"CMD_Provera", 1440, nullptr, "Provera resenja", Role::Default}, // the attempts' caption
    {"CMD_Restart", 2760, "&Restart", "Restart igre", Role::Cancel},
    {"CMD_O", 7200, "&O programu...", "Neke informacije o ovom programu", Role::None},
    {"CMD_Izlaz", 8520, "&Izlaz", "Izlaz iz programa", Role::None},
};

// The tab order: house 1's five lists, then four lists of each other house without its sport
// list, the buttons, the house boxes, and last the sport lists of houses 2 to 5.
std::vector<std::string> mainTabOrder() {
    // With five houses and five categories this gives 5 + 4 x 4 = 21 lists, then 5 buttons, 5
    // house boxes and 4 sport lists: 35 names. The check button, second in its table, is thus the
    // 23rd stop.
    std::vector<std::string> order;
    for (int house = 1; house <= houseCount; ++house)
        for (const auto& row : puzzle::categories)
            if (house == 1 || row.category != Category::Sport)
                order.push_back(puzzle::cellName(house, row.category));
    for (const ButtonRow& b : buttons)
        order.emplace_back(b.name);
    for (int house = 1; house <= houseCount; ++house)
        order.push_back(puzzle::houseBoxName(house));
    for (int house = 2; house <= houseCount; ++house)
        order.push_back(puzzle::cellName(house, Category::Sport));
    return order;
}

Control& add(Form& f, Control c) {
    return f.controls.emplace_back(std::move(c));
}

// Where the window is arranged for a finger, a control stands in the area of its own name.
Control& placed(Control& c) {
    c.area = c.name;
    return c;
}

// The header strip with the icon, the title and the logo, and the headings of the two halves
// under it.
void addHeader(Form& f) {
    // The header strip overhangs the client area on three sides: only its lower border shows.
    placed(add(f, frame("Frame2", -120, -120, 10095, 975))).background = Colour::Canvas;
    add(f, make(Kind::Image, "IMG_Icon", "Frame2", 180, 170, 720, 720)).accessibleName =
        tr("Ikona programa");
    Control& title = add(f, label("Label6", "Frame2", 1080, 240, 4935, 615, tr(release::game)));
    title.font = Font{"Arial Narrow", 2400};
    title.transparent = true;
    title.foreground = Colour::CanvasText;
    title.heading = true;
    title.fit = Fit::Widen; // a translated name may be longer; the logo leaves room
    Control& logo = add(f, make(Kind::Image, "Image2", "Frame2", 8160, 240, 1650, 600));
    logo.picture = Asset::Logo;
    logo.accessibleName = trf("Logo: %s", {release::maker});

    for (const auto& [name, left, caption] :
         {std::tuple{"LBL_Stanovi", 120, "Kuce..."}, std::tuple{"Label2", 6240, "Podaci..."}}) {
        Control& heading = placed(add(f, label(name, "", left, 1080, 1215, 375, tr(caption))));
        heading.font = Font{"Arial", 1575};
        heading.fit = Fit::Widen; // the last dot may reach past the place
        heading.sectionHeading = true;
    }
}

// Whether `text` holds `part`, letters of either case alike.
bool holds(std::string_view text, std::string_view part) {
    const auto lower = [](std::string_view from) {
        std::string out(from);
        for (char& c : out)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

// Each house: its caption tile, its picture box and a list for each row.
void addHouse(Form& f, int house) {
    const int x = houseLeft(house);
    Control& tile = placed(add(f, label(puzzle::houseLabelName(house), "", x, 1440, 1095, 735,
                                        trf(" Kuca #%s", {std::to_string(house)}))));
    tile.background = Colour::CanvasText;
    tile.foreground = Colour::Canvas;
    Control& box =
        add(f, make(Kind::PictureBox, puzzle::houseBoxName(house), "", x + 600, 1680, 495, 495));
    box.background = Colour::Black;
    box.accessibleName = trf("Kuca #%s", {std::to_string(house)});
    box.announcesPicture = true;
    placed(box);
    for (const ListRow& row : listRows) {
        Control& list = add(f, make(Kind::List, puzzle::cellName(house, row.category), "", x,
                                    row.listTop, 1095, 330));
        list.entries = row.category;
        placed(list).touchCaption = tr(row.caption);
        // "Kuca #3, Omiljeno pice vlasnika": the house and the row heading, without colon.
        std::string_view heading(puzzle::info(row.category).heading);
        if (heading.ends_with(':'))
            heading.remove_suffix(1);
        list.accessibleName = trf("Kuca #%s, %s", {std::to_string(house), heading});
        // For a finger the list's caption stands over it: where the row heading does not say
        // it, the name does too, "Kuca #1, Boje kuca (Boja)".
        if (!holds(heading, list.touchCaption))
            list.touchName = list.accessibleName + " (" + list.touchCaption + ")";
    }
}

// The rows' headings with their rules, and the clues under the rule of their own.
void addHeadingsAndClues(Form& f) {
    for (const ListRow& row : listRows) {
        Control& heading =
            placed(add(f, label(row.headingName, "", 120, row.headingTop, row.headingWidth, 255,
                                std::string(puzzle::info(row.category).heading))));
        heading.fit = Fit::Widen;
        add(f, line(row.lineName, row.lineFrom, 6000, row.headingTop + 120)).follows =
            row.headingName;
    }

    add(f, line("LINE_Pitanja", 6240, 9720, 1440));
    for (int k = 1; k <= int(puzzle::clues.size()); ++k)
        add(f, label(puzzle::clueLabelName(k), "", 6240, 1560 + 240 * (k - 1), 3615, 255,
                     puzzle::clueText(k)))
            .area = "clues";
    for (Control& c : f.controls)
        if (c.area == "clues") {
            c.fit = Fit::Widen;
            c.listItem = true; // a screen reader reads the clues as a list
        }
}

// The colour store: hidden boxes that only lend their pictures to the houses.
void addColourStore(Form& f) {
    int left = 3000;
    for (const puzzle::ColourPicture& colour : puzzle::colourPictures()) {
        Control& store = add(f, make(Kind::PictureBox, colour.store, "", left, 840, 495, 495));
        store.background = Colour::Black;
        store.visible = false;
        store.picture = colour.picture;
        left += 480;
    }
}

// The footer, its rule, the buttons and the hidden count of attempts.
void addFooterAndButtons(Form& f) {
    const std::string startingAttempts = std::to_string(puzzle::attemptsPerRound);
    Control& footer = add(f, label("Label1", "", 120, 5880, 9615, 255,
                                   trf("Za jos igrica posetite %s", {release::webAddress})));
    placed(footer).font = Font{"Arial", 975, true};
    footer.align = Align::Centre;
    add(f, frame("Frame1", 120, 6120, 9615, 135));

    for (const ButtonRow& b : buttons) {
        Control& button = add(f, make(Kind::Button, b.name, "", b.left, 6360, 1215, 375));
        button.caption = b.caption ? tr(b.caption) : puzzle::checkCaption(startingAttempts);
        button.toolTip = tr(b.toolTip);
        button.role = b.role;
        button.area = "buttons";
    }

    add(f, label("LBL_Provera", "", 4080, 6360, 255, 495, startingAttempts)).visible = false;
}

// The rows of a narrow page's card for a house: its caption across, its picture beside its
// colour list, then its other lists two by two, in the described order.
std::vector<std::string> cardRows(int house) {
    const auto cell = [house](Category c) { return puzzle::cellName(house, c); };
    const std::string tile = puzzle::houseLabelName(house);
    return {tile + " " + tile, puzzle::houseBoxName(house) + " " + cell(Category::Boja),
            cell(Category::Poreklo) + " " + cell(Category::Pice),
            cell(Category::Sport) + " " + cell(Category::Ljubimac)};
}

// A row of the columns' grid: one area across every house's column, or each house's own.
std::string across(const std::string& area) {
    std::string row;
    for (int house = 1; house <= houseCount; ++house)
        row += (row.empty() ? "" : " ") + area;
    return row;
}
template <class Name> std::string eachHouse(Name name) {
    std::string row;
    for (int house = 1; house <= houseCount; ++house)
        row += (row.empty() ? "" : " ") + name(house);
    return row;
}

// For a finger. A narrow page: the header, then a card for each house, then the clues, which
// the page keeps in a sheet at its foot, the footer and the buttons. A wider one: the houses
// side by side as on the desktop, each a column of its caption, its picture and its lists,
// each row of lists under its heading, the clues under the board.
Arrangement mainArrangement() {
    Arrangement touch;
    touch.narrow = {"Frame2 Frame2", "LBL_Stanovi LBL_Stanovi"};
    for (int house = 1; house <= houseCount; ++house) {
        for (const std::string& row : cardRows(house))
            touch.narrow.push_back(row);
        touch.cards.push_back({puzzle::houseLabelName(house),
                               puzzle::cellName(house, Category::Ljubimac),
                               puzzle::houseBoxName(house)});
    }
    for (const char* row : {"Label2 Label2", "clues clues", "Label1 Label1", "buttons buttons"})
        touch.narrow.emplace_back(row);

    touch.columns = {across("Frame2"), across("LBL_Stanovi"), eachHouse(puzzle::houseLabelName),
                     eachHouse(puzzle::houseBoxName)};
    for (const ListRow& row : listRows) {
        touch.columns.push_back(across(row.headingName));
        touch.columns.push_back(
            eachHouse([&row](int house) { return puzzle::cellName(house, row.category); }));
    }
    for (const char* area : {"Label2", "clues", "Label1", "buttons"})
        touch.columns.push_back(across(area));
    return touch;
}

// Each control named in `order` takes its place in it as its tab stop.
void numberTabStops(Form& f, const std::vector<std::string>& order) {
    for (Control& c : f.controls) {
        const auto at = std::find(order.begin(), order.end(), c.name);
        if (at != order.end())
            c.tabStop = int(at - order.begin()) + 1;
    }
}

Form buildMainForm() {
    Form f{"FRM_Main",   trf("%s (by %s)", {tr(release::game), release::maker}),
           Window::Main, 9855,
           6855,         windowFont,
           {},           {}};
    addHeader(f);
    for (int house = 1; house <= houseCount; ++house)
        addHouse(f, house);
    addHeadingsAndClues(f);
    addColourStore(f);
    addFooterAndButtons(f);
    f.touch = mainArrangement();
    numberTabStops(f, mainTabOrder());
    return f;
}

Form buildAboutForm() {
    Form f{"FRM_O", tr("O programu"), Window::Dialog, 5475, 5325, windowFont, {}, {}};
    auto add = [&f](Control c) -> Control& { return f.controls.emplace_back(std::move(c)); };

    auto placed = [](Control& c) -> Control& {
        c.area = c.name;
        return c;
    };

    // For a finger: the header's picture and icon side by side over its lines, then the body's
    // lines that say something and the button, one under another.
    Control& panel = placed(add(make(Kind::PictureBox, "Picture2", "", 0, 0, 5475, 1560)));
    panel.background = Colour::White;
    panel.tabStop = 2;
    panel.areas = {"Image1 IMG_Icon", "Label2 Label2", "Label1 Label1",
                   "Label9 Label9",   "Label3 Label3", "Label4 Label4"};
    Control& photo = placed(add(make(Kind::Image, "Image1", "Picture2", 0, 0, 1875, 1560)));
    photo.picture = Asset::Photograph;
    photo.accessibleName = tr("Fotografija autora");
    struct HeaderLabel {
        const char* name;
        int left, top, width, height;
        std::string caption;
        std::optional<Font> font;
    };
    // The version, notice and credit, from the release's facts.
    const std::string maker(release::maker);
    const std::string version =
        trf("Verzija: %s (build: %s)", {release::version, release::buildMark});
    const std::string notice = trf("(c) %s %s. Sva prava zadrzana.", {release::year, maker});
    const std::string credit = trf("Autor: %s, %s", {maker, release::email});
    const HeaderLabel header[] = {
        {"Label2", 1920, 240, 2625, 240, tr(release::game), Font{"Arial", 975, true}},
        {"Label1", 1920, 480, 1860, 210, version, {}},
        {"Label9", 1920, 720, 2505, 210, notice, {}},
        {"Label3", 1920, 1080, 3450, 210, credit, {}},
        {"Label4", 1920, 1320, 1620, 210, std::string(release::webAddress), {}},
    };
    for (const HeaderLabel& h : header) {
        Control& c =
            placed(add(label(h.name, "Picture2", h.left, h.top, h.width, h.height, h.caption)));
        c.transparent = true;
        c.fit = Fit::ToText;
        c.font = h.font;
    }
    Control& icon = placed(add(make(Kind::Image, "IMG_Icon", "Picture2", 4755, 0, 720, 720)));
    icon.accessibleName = tr("Ikona programa");
    icon.stretch = true;

    add(frame("Frame1", -60, 1500, 5775, 90));
    struct BodyLabel {
        const char* name;
        int top, width, height;
        const char* caption;
    };
    const BodyLabel body[] = {
        {"Label5", 1800, 4935, 420, ""},
        {"Label6", 2400, 4935, 840, ""},
        {"Label7", 3600, 4935, 420,
         "Ako naidjete na neku gresku, bicu zahvalan ako posaljite e-mail i ukazete na istu."},
        {"Label8", 4200, 4455, 210, "Hvala na koriscenju ovog proizvoda!"},
    };
    // For a finger, the body's empty lines are left out: they would only be a band of nothing.
    for (const BodyLabel& b : body) {
        Control& c = add(label(b.name, "", 240, b.top, b.width, b.height,
                               *b.caption ? tr(b.caption) : std::string()));
        c.fit = Fit::Wrap;
        if (*b.caption)
            placed(c);
    }
    add(frame("Frame2", 120, 4560, 5175, 90));

    // The picture box is smaller than the button and trims its edges.
    Control& holder = placed(add(make(Kind::PictureBox, "PIC_Ok", "", 4080, 4800, 1190, 350)));
    holder.background = Colour::Canvas;
    holder.foreground = Colour::CanvasText;
    holder.border = true;
    Control& ok = add(make(Kind::Button, "CMD_Ok", "PIC_Ok", -30, -30, 1215, 375));
    ok.caption = tr("&Ok");
    ok.role = Role::DefaultAndCancel;
    ok.tabStop = 1;
    f.touch.narrow = {"Picture2", "Label7", "Label8", "PIC_Ok"};
    f.touch.columns = f.touch.narrow;
    return f;
}

} // namespace

// Compares the names exactly and returns the first match, or null. The pointer leads into
// `controls`, so it holds only while that container is left unchanged.
const Control* Form::find(std::string_view wanted) const {
    for (const Control& c : controls)
        if (c.name == wanted)
            return &c;
    return nullptr;
}

// Collects pointers to the controls with a positive stop and sorts them by it. Stops should be
// distinct, because std::sort promises no order between equal ones. The result is empty if no
// control has a stop, so callers that take its front need at least one.
std::vector<const Control*> Form::tabOrder() const {
    std::vector<const Control*> order;
    for (const Control& c : controls)
        if (c.tabStop > 0)
            order.push_back(&c);
    std::sort(order.begin(), order.end(),
              [](const Control* a, const Control* b) { return a->tabStop < b->tabStop; });
    return order;
}

// Returns the first button that qualifies, in order of description, or null; AboutDialog checks
// for null before using it.
const Control* Form::defaultButton() const {
    for (const Control& c : controls)
        if (c.kind == Kind::Button && c.isDefault())
            return &c;
    return nullptr;
}

const Control* Form::cancelButton() const {
    for (const Control& c : controls)
        if (c.kind == Kind::Button && c.isCancel())
            return &c;
    return nullptr;
}

// The two forms share names such as Label1, Frame1 and IMG_Icon. The main form's names stay as
// they are and the dialog's get its name in front: CMD_Ok in FRM_O becomes \"FRM_O-CMD_Ok\". The
// local `name` hides the member, hence this->name.
std::string Form::uniqueName(std::string_view control) const {
    const std::string name(control);
    return window == Window::Main ? name : this->name + "-" + name;
}

namespace {

bool serves(Kind kind, puzzle::ControlUse use) {
    switch (use) {
    case puzzle::ControlUse::List:
        return kind == Kind::List;
    case puzzle::ControlUse::Label:
        return kind == Kind::Label;
    case puzzle::ControlUse::Button:
        return kind == Kind::Button;
    case puzzle::ControlUse::PictureBox:
        return kind == Kind::PictureBox;
    case puzzle::ControlUse::Image:
        return kind == Kind::Image;
    }
    return false;
}

} // namespace

std::set<std::string, std::less<>> areasOf(const std::vector<std::string>& rows) {
    std::set<std::string, std::less<>> names;
    for (const std::string& row : rows)
        for (std::size_t at = 0; at < row.size();) {
            const std::size_t end = std::min(row.find(' ', at), row.size());
            if (end > at && row.compare(at, end - at, ".") != 0)
                names.insert(row.substr(at, end - at));
            at = end + 1;
        }
    return names;
}

std::vector<std::string> problems(const Form& form) {
    std::vector<std::string> found;
    std::set<std::string_view> seen;
    for (const Control& c : form.controls) {
        if (!seen.insert(c.name).second)
            found.push_back(form.name + ": two controls are named " + c.name);
        if (!c.parent.empty()) {
            const Control* parent = form.find(c.parent);
            if (!parent || !seen.contains(c.parent))
                found.push_back(form.name + ": " + c.name + " lies in " + c.parent +
                                ", which is not described before it");
            else if (parent->kind != Kind::Frame && parent->kind != Kind::PictureBox)
                found.push_back(form.name + ": " + c.name + " lies in " + c.parent +
                                ", which holds no controls");
        }
        if (c.kind == Kind::List) {
            const auto entries = c.entries ? puzzle::info(*c.entries).entries
                                           : decltype(puzzle::CategoryInfo::entries){};
            if (std::find(entries.begin(), entries.end(), puzzle::blankEntry) == entries.end())
                found.push_back(form.name + ": the list " + c.name + " has no blank entry");
        }
    }
    for (const puzzle::UsedControl& used : puzzle::controlsUsed(form.name)) {
        const Control* c = form.find(used.name);
        if (!c)
            found.push_back(noControl(form, used.name));
        else if (!serves(c->kind, used.use))
            found.push_back(wrongKind(form, used.name));
    }
    // The arrangement for a finger: each grid and the areas its controls name, both ways.
    // A control's area must be in some grid of its container's (where it is in none, its name
    // is mistyped); each area a grid names must have a control in it.
    const auto agree = [&](const std::string& where,
                           const std::vector<const std::vector<std::string>*>& grids,
                           const std::string& parent) {
        std::set<std::string, std::less<>> named, used;
        for (const auto* rows : grids)
            for (const std::string& name : areasOf(*rows))
                named.insert(name);
        for (const Control& c : form.controls) {
            used.insert(c.area);
            if (c.parent == parent && !c.area.empty() && !named.contains(c.area))
                found.push_back(form.name + ": " + c.name + " stands in " + c.area + ", which " +
                                where + " lacks");
        }
        // An area named after a missing control the logic uses: that control is named already.
        for (const std::string& name : named)
            if (!used.contains(name) &&
                std::find(found.begin(), found.end(), noControl(form, name)) == found.end())
                found.push_back(form.name + ": no control stands in " + name + " of " + where);
    };
    if (!form.touch.narrow.empty())
        agree("the arrangement for a finger", {&form.touch.narrow, &form.touch.columns}, "");
    for (const Control& c : form.controls)
        if (!c.areas.empty())
            agree(c.name + "'s arrangement", {&c.areas}, c.name);
    const auto narrowAreas = areasOf(form.touch.narrow);
    for (const Card& card : form.touch.cards) {
        const Control* heading = form.find(card.heading);
        const Control* picture = form.find(card.picture);
        if (!heading || heading->kind != Kind::Label || !narrowAreas.contains(heading->area))
            found.push_back(form.name + ": a card's heading " + card.heading +
                            " is no label of the narrow arrangement");
        if (!narrowAreas.contains(card.last))
            found.push_back(form.name + ": the card of " + card.heading + " ends in " + card.last +
                            ", which the narrow arrangement lacks");
        if (!picture || picture->kind != Kind::PictureBox)
            found.push_back(form.name + ": the card of " + card.heading + " shows " + card.picture +
                            ", which is no picture box");
    }
    return found;
}

// The grid check in problems() looks for this exact text among the problems already found, so both
// places must build it through this function.
std::string noControl(const Form& form, std::string_view name) {
    return form.name + ": no control " + std::string(name);
}

std::string wrongKind(const Form& form, std::string_view name) {
    return form.name + ": " + std::string(name) + " is of the wrong kind";
}

const Form& mainForm() {
    return puzzle::madeForLanguage<Form>([] { return buildMainForm(); });
}

const Form& aboutForm() {
    return puzzle::madeForLanguage<Form>([] { return buildAboutForm(); });
}

// Computes in double, so the product can't overflow an int, and rounds to the nearest pixel with
// halves away from zero, which treats -30 and 30 alike. With 1440 twips to the inch, 375 twips at
// 96 dpi are 25 pixels.
int pixelsAt(int twips, int dpi) {
    return int(std::lround(double(twips) * dpi / twipsPerInch));
}

int pixels(int twips) {
    return pixelsAt(twips, twipsPerInch / twipsPerPixel);
}

// Puts the prefix before each problem and a line break after it, the main form's problems first.
// The text is empty when neither form has a problem.
std::string startupProblems(std::string_view linePrefix) {
    std::string text;
    for (const Form* form : {&mainForm(), &aboutForm()})
        for (const std::string& problem : problems(*form))
            text.append(linePrefix).append(problem).append("\n");
    return text;
}

// For a place of 81 and a text of 60, ToText gives 61 and Widen keeps 81; for a text of 90 both
// give 91. Clip and Wrap keep the place's width whatever the text.
int fittedWidth(Fit fit, int placeWidth, int textWidth) {
    switch (fit) {
    case Fit::ToText:
        return textWidth + 1;
    case Fit::Widen:
        return std::max(placeWidth, textWidth + 1);
    case Fit::Clip:
    case Fit::Wrap:
        break;
    }
    return placeWidth;
}

// With no default case, a compiler can warn when a new Kind is not handled here; the empty name
// after the switch is for values outside the enumeration.
std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Frame:
        return "frame";
    case Kind::Label:
        return "label";
    case Kind::Image:
        return "image";
    case Kind::PictureBox:
        return "picture";
    case Kind::List:
        return "list";
    case Kind::Button:
        return "button";
    case Kind::Line:
        return "line";
    }
    return "";
}

int ruleStart(int lineLeft, int headingLeft, int textWidth) {
    constexpr int gap = 4; // the rule clear of the last letter
    const int textEnd = headingLeft + textWidth;
    return textEnd > lineLeft ? textEnd + gap : lineLeft;
}

std::string_view narrowFace(std::string_view face) {
    return face == "Arial" ? "Arial Narrow" : "";
}

// Matches the whole name, case included, so \"Arial\" doesn't catch \"Arial Narrow\". Any other
// face gives an empty view. The views point at string literals and so outlive the call.
std::string_view standIn(std::string_view face) {
    constexpr std::pair<std::string_view, std::string_view> standIns[] = {
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
    };
    for (const auto& [named, standing] : standIns)
        if (named == face)
            return standing;
    return {};
}

int iconPixels() {
    return pixels(mainForm().find(puzzle::iconImage)->width);
}

// Knows just the two forms, by their exact names, and returns null for anything else. Asking for
// either name builds the main form if it isn't built yet, and the dialog's too, since both are
// listed before the comparison.
const Form* formNamed(std::string_view name) {
    for (const Form* form : {&mainForm(), &aboutForm()})
        if (form->name == name)
            return form;
    return nullptr;
}

} // namespace forms
