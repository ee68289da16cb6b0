// The game's two windows described as data: every control with its kind, name, place in twips,
// caption, font, colours, roles and place in the tab order. The toolkit bindings build from it.
#pragma once

#include "puzzle_data.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// 1440 twips make an inch, so 15 make one pixel at 96 dots per inch: one device-independent
// pixel.
inline constexpr int twipsPerInch = 1440;
inline constexpr int twipsPerPixel = twipsPerInch / 96;

// Pixels for a length in twips on a screen of `dpi` dots per inch, rounded to the nearest (half
// away from zero, as Windows' MulDiv rounds).
int pixelsAt(int twips, int dpi);
// Device-independent pixels for a length in twips: pixels at 96 dots per inch.
int pixels(int twips);

enum class Kind {
    Frame,      // a captionless etched rectangle, also used as a rule
    Label,      // static text
    Image,      // a windowless picture, drawn over its container
    PictureBox, // a picture drawn at its own size over a background colour; a container too
    List,       // a drop-down list of fixed entries, nothing typed
    Button,     // a push button; "&" in its caption marks the access key
    Line,       // a one-pixel horizontal line
};

// The kind's name in lower case ("frame", "picture"), as page classes and descriptions give it.
std::string_view kindName(Kind kind);

// Colours by role in the desktop's scheme, or fixed where the pictures need them (the About
// photograph fades into white); Default keeps the toolkit's own, the grey of a window and its
// buttons. Canvas is the ground of what a window holds, such as a list or a text field (white
// in most schemes: Qt's Base, CSS's Canvas, Windows' COLOR_WINDOW), and CanvasText the text on
// it.
enum class Colour { Default, Canvas, CanvasText, Black, White };

enum class Align { Left, Centre };

// How a label's place follows its text.
enum class Fit {
    Clip,   // the place as described; text beyond it is cut
    ToText, // the width follows the text on one line
    Wrap,   // the width kept, the text wrapped, the height grown to hold it
    Widen,  // widened where the text would be cut, the place otherwise kept
};

// The width a label is given, in a binding's pixels, from the width of its place and the width
// its text takes as the binding draws it: one pixel more than the text where the label follows
// its text or would cut it, the place otherwise. The pixel to spare keeps a last letter whose
// ink reaches the end of its advance whole.
int fittedWidth(Fit fit, int placeWidth, int textWidth);

// Where a rule after a heading starts, in a binding's pixels: at its own start, or a little
// past the heading's text where the text reaches that far.
int ruleStart(int lineLeft, int headingLeft, int textWidth);

// A font by face and size in hundredths of a point at 96 dots per inch.
struct Font {
    std::string_view face;
    int centipoints;
    bool bold = false;
    // The size as device-independent pixels (8.25 pt is 11 px), so text keeps its proportion to
    // the layout whatever the desktop's font resolution.
    int pixels() const { return (centipoints * 96 + 3600) / 7200; }
};

inline constexpr Font windowFont{"Arial", 825};

// The metric-compatible face that stands in for `face` where `face` itself is not installed
// (Debian's fonts-liberation holds one for each face of the game), or "" where there is none.
std::string_view standIn(std::string_view face);

// The narrower face of the same letters ("Arial Narrow" for "Arial"), which a list whose
// longest entry its face would cut (a translation's) draws its entries in; "" where there is
// none.
std::string_view narrowFace(std::string_view face);

// What a picture control shows when the window opens (the asset table's pictures). The icon is
// not among them: each window's load event puts it into IMG_Icon.
using assets::Asset;

// What a screen reader says of a picture box showing no picture.
inline constexpr std::string_view noPictureName = "bez boje";

// Roles a button plays for the keyboard.
enum class Role { None, Default, Cancel, DefaultAndCancel };

struct Control {
    Kind kind = Kind::Label;
    std::string name;
    std::string parent; // "" for the window itself; places are relative to the parent
    int left = 0, top = 0, width = 0, height = 0; // twips; a line runs along its top edge
    std::string caption;
    std::optional<Font> font; // the window's font when not set
    Colour background = Colour::Default;
    Colour foreground = Colour::Default;
    bool transparent = false; // labels: the container shows through
    bool visible = true;
    Fit fit = Fit::Clip;  // labels: how the text and the place agree
    bool border = false;  // picture boxes: the ordinary single-line border
    bool stretch = false; // images: the picture is scaled to the control's size
    Align align = Align::Left;
    std::string toolTip;
    Role role = Role::None;
    int tabStop = 0; // place in the tab order, from 1; 0 never takes the focus
    std::optional<puzzle::Category> entries; // lists: the category whose entries they hold
    std::optional<Asset> picture;
    // What a screen reader says the control is, where its caption does not say it.
    std::string accessibleName;
    bool announcesPicture = false; // picture boxes: the name tells the picture shown too
    bool heading = false; // labels: the window's own title, which a screen reader lists first
    bool sectionHeading = false; // labels: the heading of a part of the window, under the title
    bool listItem = false; // labels: one of a list, with the listed labels beside it in its area

    // Whether Enter presses this button where no control takes the key, and whether Esc does.
    bool isDefault() const { return role == Role::Default || role == Role::DefaultAndCancel; }
    bool isCancel() const { return role == Role::Cancel || role == Role::DefaultAndCancel; }
    // Where the window is arranged for a finger (see Arrangement): the area the control stands
    // in ("" leaves it out there), a container's grid for its own controls (none: they stand
    // one after another), and a list's caption, which names it over it there.
    std::string area;
    std::vector<std::string> areas;
    std::string touchCaption;
    // Lines: the heading this rule runs on from. Where a longer text (a translation) reaches
    // the rule's start, the rule starts after it instead (ruleStart).
    std::string follows;
    // The name where it differs from the accessible name where the window is arranged for a
    // finger: a list's holds its caption there as well as its house and row heading.
    std::string touchName;
};

// What kind of window a form is.
enum class Window {
    Main,   // fixed size; caption, system menu, minimise and close box; the program's icon;
            // in the task bar, placed where the desktop puts a new window
    Dialog, // fixed size; caption and close box only, no icon, not in the task bar; modal over
            // the window that opens it and centred on the screen
};

// A house's card where the window is arranged for a finger: a ground of its own under the
// cells from its heading's area to its last list's, the heading kept in sight over its lists
// while any of them is, and a place in the strip of houses that shows its picture box.
struct Card {
    std::string heading; // a label: the card's first area, its caption the card's name
    std::string last;    // the area of its last row
    std::string picture; // the picture box the strip shows for it
};

// How a window is arranged for a finger: on a touch screen, or on a page narrower than the
// window. Its controls stand in a grid of named areas, each row a string of area names as CSS
// writes them ("." an empty cell), the columns equally wide: `narrow` for a page narrower than
// `columnsFrom` CSS px, `columns` for a wider one. Controls that name one area and follow one
// another in the page stand in it together, one under another; others may share an area,
// lying over each other as the description stacks them. A control whose area a grid lacks is
// left out there. Where the page is narrow, `cards` group the controls of each house, and a
// strip of their pictures, in their order and numbered from 1, stays in sight at the top.
struct Arrangement {
    std::vector<std::string> narrow, columns;
    std::vector<Card> cards;
    int columnsFrom = 600;
};

struct Form {
    std::string name;
    std::string caption;
    Window window;
    int clientWidth, clientHeight; // twips
    Font font;
    std::vector<Control> controls; // back to front: a later control lies over an earlier one
    Arrangement touch;             // none: the window is only ever shown as described

    // The control of that name, or null.
    const Control* find(std::string_view name) const;
    // The controls that take the focus, in tab order.
    std::vector<const Control*> tabOrder() const;
    // The buttons that Enter and Esc press where no control takes the key, or null.
    const Control* defaultButton() const;
    const Control* cancelButton() const;
    // A name for the control that no control of another form has: a main window's controls
    // keep their names, another form's carry the form's name first ("FRM_O-Label1"), since
    // the forms reuse the plain numbered names.
    std::string uniqueName(std::string_view control) const;
};

// The main window FRM_Main and the About dialog FRM_O.
const Form& mainForm();
const Form& aboutForm();
// The form of that name, or null.
const Form* formNamed(std::string_view name);
// The size in pixels the headers show the program's icon at (IMG_Icon's): every binding shows
// the icon's image of that size there.
int iconPixels();

// The areas a grid of an arrangement names, "." left out.
std::set<std::string, std::less<>> areasOf(const std::vector<std::string>& rows);

// What is wrong with a form, one line each: a name given twice, a parent that is missing, not a
// container or described after its controls, a control the logic uses missing or of another
// kind, a list without the blank entry, an area of the arrangement for a finger that a
// control names and no grid has, or that a grid names and no control stands in, a card whose
// heading, last area or picture the form or the narrow grid lacks. A binding
// refuses to build a window from a form with problems, so the lookups its event handlers make
// cannot fail.
std::vector<std::string> problems(const Form& form);
// The lines of two of those problems. A binding asked all the same for a control its window
// lacks (the Qt binding: or has of another kind) says so in these words, as it says a problem
// at start, and ends the program: it is a fault of the program, which no player can get past.
std::string noControl(const Form& form, std::string_view name);
std::string wrongKind(const Form& form, std::string_view name);
// The problems of both of the game's forms, each line begun with `linePrefix` and ended by a
// line break; "" where both are sound. Every binding checks this when it starts, says what it
// returns in its own way and then builds no window.
std::string startupProblems(std::string_view linePrefix = {});

} // namespace forms
