// Each kind of control as HTML: labels and frames as boxes, lists as native selects, buttons
// as buttons, pictures as boxes that hold an image.
#include "page_html.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace web {

using forms::Colour;
using forms::Kind;

namespace {

using forms::pixels;

// The page's faces come with it. Until one has arrived, on a first visit, the text is drawn in a
// face installed on the device with the same metrics (page.css names them), so that nothing
// moves when it comes; the generic family only where the device has none of them. The size is
// a variable, which the page's style makes the font's size.
std::string fontCss(const forms::Font& font) {
    const std::string face(font.face);
    return "font-family: \"" + face + "\", \"" + face +
           " local\", sans-serif; --font-size: " + std::to_string(font.pixels()) +
           "; font-weight: " + (font.bold ? "bold" : "normal") + ";";
}

// Colours by role, in the browser's system colours.
std::string colourCss(Colour colour) {
    switch (colour) {
    case Colour::Canvas:
        return "Canvas";
    case Colour::CanvasText:
        return "CanvasText";
    case Colour::Black:
        return "#000";
    case Colour::White:
        return "#fff";
    case Colour::Default:
        break;
    }
    return "";
}

const char* tagOf(const forms::Control& c) {
    switch (c.kind) {
    case Kind::Label:
        return c.heading ? "h1" : "div";
    case Kind::List:
        return "select";
    case Kind::Button:
        return "button";
    default:
        return "div";
    }
}

// Text and attribute values as HTML.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string pictureUrl(assets::Asset asset) {
    // Browsers draw the icon from its PNG of the size the forms show it at (icon-48.png); the
    // .ico, which holds it in three sizes for Windows, is not served.
    if (asset == assets::Asset::Icon)
        return "pictures/icon-" + std::to_string(forms::iconPixels()) + ".png";
    return "pictures/" + std::string(assets::info(asset).file);
}

std::string escapedText(std::string_view text) {
    return escaped(text);
}

namespace {

// The letter a caption's "&" marks, whole in UTF-8 (a Cyrillic letter is two bytes), from just
// after the "&"; its length 0 where there is none.
std::size_t markedLength(std::string_view caption, std::size_t at) {
    if (at == std::string_view::npos || at + 1 >= caption.size())
        return 0;
    std::size_t length = 1;
    while (at + 1 + length < caption.size() && (caption[at + 1 + length] & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

std::string captionHtml(std::string_view caption) {
    const auto at = caption.find('&');
    const std::size_t length = markedLength(caption, at);
    if (length == 0)
        return escaped(caption);
    return escaped(caption.substr(0, at)) + "<u>" + escaped(caption.substr(at + 1, length)) +
           "</u>" + escaped(caption.substr(at + 1 + length));
}

std::string accessKey(std::string_view caption) {
    const auto at = caption.find('&');
    std::string key(caption.substr(at + 1, markedLength(caption, at)));
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c))); // the page lowers the others
    return key;
}

namespace {

// A grid of named areas as CSS writes it: each row a string.
std::string areasCss(const std::vector<std::string>& rows) {
    std::string css;
    for (const std::string& row : rows)
        css += (css.empty() ? "\"" : " \"") + row + "\"";
    return css;
}

// The arrangements for a finger that leave a control of the window out, as the page's style
// reads them: "narrow", "columns", both, or none.
std::string leftOutOf(const forms::Form& form, const forms::Control& c) {
    if (c.area.empty() || !c.parent.empty() || form.touch.narrow.empty())
        return {};
    std::string out;
    for (const auto& [name, rows] :
         {std::pair{"narrow", &form.touch.narrow}, std::pair{"columns", &form.touch.columns}})
        if (!forms::areasOf(*rows).contains(c.area))
            out += std::string(out.empty() ? "" : " ") + name;
    return out;
}

// The name a screen reader says for a control.
std::string nameOf(const forms::Control& c) {
    const std::string& name = c.touchName.empty() ? c.accessibleName : c.touchName;
    return c.announcesPicture ? name + ": " + std::string(forms::noPictureName) : name;
}

// Where a narrow page shows cards: each card's ground under its cells, its heading (the words
// of the label that heads it, which a screen reader reads there) kept in sight over them; and the
// strip of the houses' pictures at the top, a tap on one bringing its card into sight. The strip
// is a view of the house boxes, which the page keeps it in step with; it takes no focus, so the
// keyboard goes through the window as described.
std::string cardsHtml(const forms::Form& form) {
    std::string cards, strip;
    int number = 0;
    for (const forms::Card& card : form.touch.cards) {
        const forms::Control* heading = form.find(card.heading);
        const forms::Control* picture = form.find(card.picture);
        if (!heading || !picture)
            continue; // a form with problems is never shown
        const std::string rows = card.heading + "-start / " + card.last + "-end";
        const std::string columns = card.heading + "-start / " + card.heading + "-end";
        cards += "<div class=\"card\" aria-hidden=\"true\" style=\"grid-row: " + escaped(rows) +
                 "; grid-column: " + escaped(columns) +
                 ";\"><div class=\"card-heading\"><span class=\"light\">" +
                 escaped(heading->caption) + "</span></div></div>";
        strip += "<button type=\"button\" class=\"strip-house\" tabindex=\"-1\" data-shows=\"" +
                 escaped(form.uniqueName(picture->name)) + "\" data-card=\"" +
                 escaped(form.uniqueName(heading->name)) + "\" aria-label=\"" +
                 escaped(nameOf(*picture)) + "\"><span class=\"number\">" +
                 std::to_string(++number) + "</span></button>";
    }
    if (strip.empty())
        return {};
    return "<div class=\"strip\">" + strip + "</div>" + cards;
}

// One control's element as the page is given it, before it is put in its place.
struct Element {
    std::string open, content, close;
    std::vector<std::string> children;
    int index = 0;     // in the description: back to front
    int firstStop = 0; // the first place in the tab order in it and its controls, or 0
    std::string area;  // where the window is arranged for a finger
    bool listItem = false;
};
using Elements = std::map<std::string, Element, std::less<>>;
using Names = std::set<std::string, std::less<>>;

// The names of the controls that hold others.
Names containersOf(const forms::Form& form) {
    Names containers;
    for (const forms::Control& c : form.controls)
        if (!c.parent.empty())
            containers.insert(c.parent);
    return containers;
}

// The control's style: its place as variables, which the page's style turns into the described
// place, its area and grid where the window is arranged for a finger, its font and colours.
std::string styleOf(const forms::Control& c, int index) {
    const int height = c.kind == Kind::Line ? 1 : pixels(c.height);
    std::string css =
        "--x: " + std::to_string(pixels(c.left)) + "; --y: " + std::to_string(pixels(c.top)) +
        "; --w: " + std::to_string(pixels(c.width)) + "; --h: " + std::to_string(height) +
        // The description's back to front, whatever the order on the page.
        "; z-index: " + std::to_string(index) + ";";
    if (!c.area.empty())
        css += " grid-area: " + c.area + ";";
    if (!c.areas.empty())
        css += " --areas: " + areasCss(c.areas) + ";";
    if (c.font)
        css += fontCss(*c.font);
    if (const std::string bg = colourCss(c.background); !bg.empty() && !c.transparent)
        css += "background: " + bg + ";";
    if (const std::string fg = colourCss(c.foreground); !fg.empty())
        css += "color: " + fg + ";";
    if (!c.visible)
        css += "display: none;";
    if (c.align == forms::Align::Centre)
        css += "text-align: center;";
    return css;
}

// The attributes every kind of control has: its names, its kind, and whether it holds others
// and where it stands, for the arrangement for a finger.
std::string namingAttributes(const forms::Form& form, const forms::Control& c, bool container) {
    std::string attributes = " id=\"" + escaped(form.uniqueName(c.name)) + "\" data-name=\"" +
                             escaped(c.name) + "\" class=\"" +
                             std::string(forms::kindName(c.kind)) + "\"";
    if (container)
        attributes += " data-holds=\"\""; // arranged as a whole for a finger
    if (!c.area.empty())
        attributes += " data-area=\"" + escaped(c.area) + "\"";
    if (const std::string out = leftOutOf(form, c); !out.empty())
        attributes += " data-out=\"" + out + "\"";
    if (!c.areas.empty())
        attributes += " data-areas=\"\"";
    return attributes;
}

void writeLabel(const forms::Control& c, std::string& attributes, std::string& content) {
    const char* fit = c.fit == forms::Fit::ToText  ? "to-text"
                      : c.fit == forms::Fit::Wrap  ? "wrap"
                      : c.fit == forms::Fit::Widen ? "widen"
                                                   : "clip";
    attributes += std::string(" data-fit=\"") + fit + "\"";
    // A part's heading is a heading below the title's, for a screen reader's list of them; it
    // keeps the look of a label.
    if (c.sectionHeading)
        attributes += " role=\"heading\" aria-level=\"2\"";
    if (c.listItem)
        attributes += " role=\"listitem\"";
    content = escaped(c.caption);
    // Light letters on a dark ground in a span of their own, which page.css paints; the
    // label is marked as a tile, which the arrangement for a finger fills its cell with.
    if (c.foreground == Colour::Canvas && !c.transparent &&
        (c.background == Colour::CanvasText || c.background == Colour::Black)) {
        content = "<span class=\"light\">" + content + "</span>";
        attributes += " data-tile=\"\"";
    }
}

void writeList(const forms::Control& c, std::string& attributes, std::string& content) {
    // The game's board is what the game holds: a page loaded again (a history step, where the
    // browser keeps no copy of the page) starts with nothing chosen, as every game does,
    // rather than with the picks the browser would put back.
    attributes += " autocomplete=\"off\"";
    for (std::string_view entry : puzzle::info(*c.entries).entries) {
        // HTML counts an option of spaces alone as empty; the blank entry carries its text as
        // its label too, which is what the list shows.
        const bool blank = entry.find_first_not_of(' ') == std::string_view::npos;
        content += "<option value=\"" + escaped(entry) + "\"" +
                   (blank ? " label=\"" + escaped(entry) + "\"" : "") + ">" + escaped(entry) +
                   "</option>";
    }
}

void writePicture(const forms::Control& c, bool container, std::string& attributes,
                  std::string& content) {
    // A box that holds controls is a group of them, which an image cannot be; a picture is an
    // image only where it has a name to be announced by.
    if (container)
        attributes += " role=\"group\"";
    else if (!c.accessibleName.empty())
        attributes += " role=\"img\"";
    if (c.kind == Kind::PictureBox && c.border)
        attributes += " data-border=\"1\"";
    // A hidden box's picture is fetched only if the box is ever shown.
    if (c.picture)
        content = "<img alt=\"\" src=\"" + escaped(pictureUrl(*c.picture)) + "\"" +
                  (c.stretch ? " class=\"stretched\"" : "") +
                  (c.visible ? "" : " loading=\"lazy\"") + ">";
}

// What each kind of control adds to its attributes, and what it holds.
void writeKind(const forms::Control& c, bool container, std::string& attributes,
               std::string& content) {
    switch (c.kind) {
    case Kind::Label:
        writeLabel(c, attributes, content);
        break;
    case Kind::Button:
        attributes += " type=\"button\"";
        if (const std::string key = accessKey(c.caption); !key.empty())
            attributes += " data-access=\"" + escaped(key) + "\"";
        content = captionHtml(c.caption);
        break;
    case Kind::List:
        writeList(c, attributes, content);
        break;
    case Kind::Image:
    case Kind::PictureBox:
        writePicture(c, container, attributes, content);
        break;
    default:
        break;
    }
}

// The tool tip, the name a screen reader says, and whether the control takes the focus.
std::string accessAttributes(const forms::Control& c) {
    std::string attributes;
    if (!c.toolTip.empty())
        attributes += " title=\"" + escaped(c.toolTip) + "\"";
    if (!c.accessibleName.empty())
        attributes += " aria-label=\"" + escaped(nameOf(c)) + "\"";
    // Only the tab stops take the focus, in the order of the page; a click on a label or a
    // picture takes it nowhere.
    const bool focusable = c.kind == Kind::List || c.kind == Kind::Button;
    if (c.tabStop > 0 && !focusable)
        attributes += " tabindex=\"0\"";
    else if (c.tabStop == 0 && focusable)
        attributes += " tabindex=\"-1\"";
    return attributes;
}

Element elementOf(const forms::Form& form, const forms::Control& c, int index, bool container) {
    const std::string tag = tagOf(c);
    Element e;
    e.index = index;
    e.firstStop = c.tabStop;
    e.area = c.area;
    e.listItem = c.listItem;
    std::string attributes = namingAttributes(form, c, container);
    writeKind(c, container, attributes, e.content);
    attributes += accessAttributes(c);
    e.open = "<" + tag + attributes + " style=\"" + escaped(styleOf(c, index)) + "\">";
    // A list's caption stands over it where the window is arranged for a finger; a screen
    // reader has the list's own name, which says more.
    if (!c.touchCaption.empty())
        e.open =
            "<div class=\"caption\" aria-hidden=\"true\" style=\"grid-area: " + escaped(c.area) +
            ";\">" + escaped(c.touchCaption) + "</div>" + e.open;
    e.close = "</" + tag + ">";
    return e;
}

// A container takes the focus at its first tab stop (its own, or its controls').
void takeFirstStops(const forms::Form& form, Elements& elements) {
    for (auto it = form.controls.rbegin(); it != form.controls.rend(); ++it) {
        if (it->parent.empty())
            continue;
        int& parentStop = elements.at(it->parent).firstStop;
        const int stop = elements.at(it->name).firstStop;
        if (stop > 0 && (parentStop == 0 || stop < parentStop))
            parentStop = stop;
    }
}

// The page's order is the tab order: the browser's own, and the one a screen reader reads.
// What takes no focus follows the tab stop described before it, so a house's caption comes
// just before its lists, the clues after the last house.
void sortInTabOrder(std::vector<std::string>& names, const Elements& elements) {
    std::vector<std::tuple<int, int, int>> keys;
    int before = 0;
    for (const std::string& name : names) {
        const Element& e = elements.at(name);
        if (e.firstStop > 0)
            before = e.firstStop;
        keys.emplace_back(e.firstStop > 0 ? e.firstStop : before, e.firstStop > 0 ? 0 : 1, e.index);
    }
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sorted;
    for (const std::size_t i : order)
        sorted.push_back(names[i]);
    names = std::move(sorted);
}

// Writes the elements of `names` and their controls, in tab order. Controls that follow one
// another in the page and stand in one area stand in it as a group, which the page's style
// shows as a whole; a group of list items is their list.
void writeAll(std::vector<std::string>& names, Elements& elements, std::string& html) {
    sortInTabOrder(names, elements);
    const auto areaAt = [&](std::size_t i) -> const std::string& {
        return elements.at(names[i]).area;
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& area = areaAt(i);
        const bool opens = !area.empty() && i + 1 < names.size() && areaAt(i + 1) == area &&
                           (i == 0 || areaAt(i - 1) != area);
        if (opens)
            html += std::string("<div class=\"group\"") +
                    (elements.at(names[i]).listItem ? " role=\"list\"" : "") + " data-area=\"" +
                    escaped(area) + "\" style=\"grid-area: " + escaped(area) + ";\">";
        Element& e = elements.at(names[i]);
        html += e.open + e.content;
        writeAll(e.children, elements, html);
        html += e.close;
        const bool closes = !area.empty() && i > 0 && areaAt(i - 1) == area &&
                            (i + 1 == names.size() || areaAt(i + 1) != area);
        if (closes)
            html += "</div>";
    }
}

} // namespace

std::vector<std::pair<std::string, std::string>> styleMedia(const forms::Form& form) {
    // A page lower than the window scrolls, and the window does not fit beside a scroll bar of
    // up to 17 px either.
    constexpr int scrollBar = 17;
    const auto below = [](int px) { return std::to_string(px - 1) + ".98px"; };
    const std::string width = below(pixels(form.clientWidth));
    const std::string beside = below(pixels(form.clientWidth) + scrollBar);
    const std::string height = below(pixels(form.clientHeight));
    const std::string from = std::to_string(form.touch.columnsFrom) + "px";
    const std::string narrower = below(form.touch.columnsFrom);
    const std::string low = "(max-width: " + beside + ") and (max-height: " + height + ")";
    return {
        {"@ARRANGED@", "(pointer: coarse), (max-width: " + width + "), " + low},
        {"@NARROW@", "(max-width: " + narrower + ")"},
        {"@COLUMNS@", "(pointer: coarse) and (min-width: " + from + "), (min-width: " + from +
                          ") and (max-width: " + width + "), (min-width: " + from + ") and " + low},
    };
}

std::string formHtml(const forms::Form& form, std::string_view client) {
    // The whole form goes to the page as one piece of HTML, which the browser takes in at once,
    // each control inside its container.
    Elements elements;
    std::vector<std::string> roots;
    const Names containers = containersOf(form);
    int index = 0;
    for (const forms::Control& c : form.controls) {
        Element e = elementOf(form, c, index++, containers.contains(c.name));
        if (c.parent.empty())
            roots.push_back(c.name);
        else
            elements.at(c.parent).children.push_back(c.name);
        elements.emplace(c.name, std::move(e));
    }
    takeFirstStops(form, elements);
    std::string html = cardsHtml(form);
    writeAll(roots, elements, html);

    const bool arranged = !form.touch.narrow.empty();
    const std::string areas = arranged
                                  ? "--areas: " + areasCss(form.touch.narrow) +
                                        "; --areas-columns: " + areasCss(form.touch.columns) + "; "
                                  : "";
    return "<div id=\"" + escaped(client) + "\" class=\"form\" data-name=\"" + escaped(form.name) +
           "\"" + (arranged ? " data-areas=\"\"" : "") +
           " style=\"--fw: " + std::to_string(pixels(form.clientWidth)) +
           "; --fh: " + std::to_string(pixels(form.clientHeight)) + "; " +
           escaped(areas + fontCss(form.font)) + "\">" + html + "</div>";
}

} // namespace web
