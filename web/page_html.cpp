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

// The page's faces come with it; the generic family is there for a first visit on which a face
// has not arrived in time (the page does not wait for it). The size is a variable, which the
// page's style makes the font's size, grown with its panel where the window is taken apart.
std::string fontCss(const forms::Font& font) {
    return "font-family: \"" + std::string(font.face) +
           "\", sans-serif; --font-size: " + std::to_string(font.pixels()) +
           "; font-weight: " + (font.bold ? "bold" : "normal") + ";";
}

// Colours by role, in the browser's system colours.
std::string colourCss(Colour colour) {
    switch (colour) {
    case Colour::Window:
        return "Canvas";
    case Colour::WindowText:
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
    // Browsers draw the icon from its 48-pixel PNG, the size the forms show it at; the .ico,
    // which holds it in three sizes for Windows, is not served.
    if (asset == assets::Asset::Icon)
        return "pictures/icon-48.png";
    return "pictures/" + std::string(assets::info(asset).file);
}

std::string escapedText(std::string_view text) {
    return escaped(text);
}

std::string captionHtml(std::string_view caption) {
    const auto at = caption.find('&');
    if (at == std::string_view::npos || at + 1 >= caption.size())
        return escaped(caption);
    return escaped(caption.substr(0, at)) + "<u>" + escaped(caption.substr(at + 1, 1)) + "</u>" +
           escaped(caption.substr(at + 2));
}

std::string accessKey(std::string_view caption) {
    const auto at = caption.find('&');
    if (at == std::string_view::npos || at + 1 >= caption.size())
        return {};
    return std::string(1, char(std::tolower(static_cast<unsigned char>(caption[at + 1]))));
}

namespace {

// How a control follows its panel's width where the form is taken apart: it keeps its distance
// to the panel's left edge, to its right edge, or to both, stretching.
enum class Anchor { Left, Right, Stretch };

Anchor anchorIn(const forms::Panel& panel, int left, int right) {
    if (panel.rightFrom == 0 || right <= panel.rightFrom)
        return Anchor::Left;
    return left >= panel.rightFrom ? Anchor::Right : Anchor::Stretch;
}

const char* anchorName(Anchor anchor) {
    return anchor == Anchor::Right ? "right" : "stretch";
}

using Corners = std::map<std::string, std::pair<int, int>, std::less<>>;

// The least size of a text on a touch screen where the window is taken apart, in CSS px: a
// phone's legible text.
constexpr int touchTextPixels = 12;

// What a panel needs where the form is taken apart: the width (CSS px) its controls take side by
// side, under which it is scaled down, the height of its lowest list or button, if any, and the
// size of its smallest text (CSS px), by which it grows on a touch screen.
struct PanelNeeds {
    int width = 0;
    int targetHeight = 0;
    int smallestText = touchTextPixels;
};

// How much a panel grows on a touch screen, as CSS: as a whole, so that its smallest text comes
// to the touch screen's least size and every text keeps its room; 1 elsewhere (--grown 0).
std::string growthCss(const PanelNeeds& needs) {
    if (needs.smallestText >= touchTextPixels)
        return "1";
    return "calc(1 + (" + std::to_string(touchTextPixels) + " / " +
           std::to_string(needs.smallestText) + " - 1) * var(--grown))";
}

PanelNeeds needsOf(const forms::Form& form, const forms::Panel& p, const Corners& at) {
    constexpr int margin = 120; // twips between a panel's controls and its edge, or each other
    int leftEnd = 0, rightExtent = 0, lowestTarget = -1, lowestTargetHeight = 0;
    int smallestText = touchTextPixels;
    for (const forms::Control& c : form.controls) {
        const auto [x, y] = at.at(c.name);
        const forms::Control* outer = &c;
        while (!outer->parent.empty())
            outer = form.find(outer->parent);
        if (!c.visible || form.panelOf(*outer) != &p)
            continue;
        // Every text the panel shows, whatever its container; a label may be given its text
        // later, as the count of attempts is.
        if (c.kind == Kind::Label || c.kind == Kind::List || c.kind == Kind::Button)
            smallestText = std::min(smallestText, (c.font ? *c.font : form.font).pixels());
        const Anchor anchor = anchorIn(p, x, x + c.width);
        // A stretched container's controls stand on their own; any other's go with it.
        const int outerX = at.at(outer->name).first;
        if (&c != outer && (c.parent != outer->name ||
                            anchorIn(p, outerX, outerX + outer->width) != Anchor::Stretch))
            continue;
        if (anchor == Anchor::Left)
            leftEnd = std::max(leftEnd, x + c.width - p.left);
        else if (anchor == Anchor::Right)
            rightExtent = std::max(rightExtent, p.right - x);
        if ((c.kind == Kind::List || c.kind == Kind::Button) &&
            y + c.height > lowestTarget + lowestTargetHeight) {
            lowestTarget = y;
            lowestTargetHeight = c.height;
        }
    }
    return {
        pixels(std::max(p.minWidth, leftEnd + (rightExtent > 0 ? margin + rightExtent : margin))),
        lowestTarget < 0 ? 0 : pixels(lowestTargetHeight), smallestText};
}

// The CSS variables that stack the panels where the screen is narrower than the form: per
// panel its growth on a touch screen, its height, grown and scaled as the panel is (on a touch
// screen with room for its lowest lists and buttons 24 px high), and its top, under the panel
// before it. A panel's CSS px, grown and scaled, is the page's width over the width it needs,
// at most its growth in px.
std::string panelVariables(const forms::Form& form, const Corners& at) {
    std::string css;
    std::string top = "0px";
    for (const forms::Panel& p : form.panels) {
        const PanelNeeds needs = needsOf(form, p, at);
        css += "--g-" + p.name + ": " + growthCss(needs) + "; ";
        const std::string u =
            "min(var(--g-" + p.name + ") * 1px, var(--cw) / " + std::to_string(needs.width) + ")";
        const int height = pixels(p.bottom) - pixels(p.top);
        std::string h = "calc(" + std::to_string(height) + " * " + u + ")";
        if (needs.targetHeight > 0)
            h = "calc(" + std::to_string(height - needs.targetHeight) + " * " + u + " + max(" +
                std::to_string(needs.targetHeight) + " * " + u + ", var(--target)))";
        css += "--h-" + p.name + ": " + h + "; --t-" + p.name + ": " + top + "; ";
        top = "calc(var(--t-" + p.name + ") + var(--h-" + p.name + "))";
    }
    if (!form.panels.empty())
        css += "--reflow-height: " + top + "; ";
    return css;
}

} // namespace

std::string formHtml(const forms::Form& form, std::string_view client) {
    // The whole form goes to the page as one piece of HTML, which the browser takes in at once,
    // each control inside its container.
    struct Element {
        std::string open, content, close;
        std::vector<std::string> children;
        int index = 0;     // in the description: back to front
        int firstStop = 0; // the first place in the tab order in it and its controls, or 0
    };
    std::map<std::string, Element, std::less<>> elements;
    std::vector<std::string> roots;
    std::set<std::string, std::less<>> containers;
    for (const forms::Control& c : form.controls)
        if (!c.parent.empty())
            containers.insert(c.parent);
    // Each control's corner within the client area, for its panel.
    Corners at;
    for (const forms::Control& c : form.controls) {
        const auto parent = at.find(c.parent);
        at[c.name] = parent == at.end()
                         ? std::pair{c.left, c.top}
                         : std::pair{parent->second.first + c.left, parent->second.second + c.top};
    }
    std::map<std::string, int, std::less<>> panelWidths;
    for (const forms::Panel& p : form.panels)
        panelWidths[p.name] = needsOf(form, p, at).width;
    int index = 0;
    for (const forms::Control& c : form.controls) {
        const std::string tag = tagOf(c);
        std::string attributes = " id=\"" + escaped(form.uniqueName(c.name)) + "\" data-name=\"" +
                                 escaped(c.name) + "\" class=\"" +
                                 std::string(forms::kindName(c.kind)) + "\"";
        // The place as variables, which the page's style turns into the described place, or
        // into one scaled within the control's panel where the screen is narrower.
        const int height = c.kind == Kind::Line ? 1 : pixels(c.height);
        std::string css =
            "--x: " + std::to_string(pixels(c.left)) + "; --y: " + std::to_string(pixels(c.top)) +
            "; --w: " + std::to_string(pixels(c.width)) + "; --h: " + std::to_string(height) +
            // The description's back to front, whatever the order on the page.
            "; z-index: " + std::to_string(index) + ";";
        if (const forms::Panel* p = form.panelOf(c)) {
            const auto [x, y] = at.at(c.name);
            attributes += " data-panel=\"" + escaped(p->name) + "\"";
            css += "--n: " + std::to_string(panelWidths.at(p->name)) + "; --gp: var(--g-" +
                   p->name + "); --t: var(--t-" + p->name +
                   "); --px: " + std::to_string(pixels(x) - pixels(p->left)) +
                   "; --py: " + std::to_string(pixels(y) - pixels(p->top)) +
                   "; --pr: " + std::to_string(pixels(p->right) - pixels(x + c.width)) + ";";
            if (const Anchor a = anchorIn(*p, x, x + c.width); a != Anchor::Left)
                attributes += std::string(" data-anchor=\"") + anchorName(a) + "\"";
        } else if (const forms::Control* parent = form.find(c.parent)) {
            // In a stretched container, what stands right of the panel's middle keeps to the
            // container's right edge.
            const forms::Panel* p = form.panelOf(*parent);
            const int px = at.at(parent->name).first;
            if (p && anchorIn(*p, px, px + parent->width) == Anchor::Stretch &&
                anchorIn(*p, at.at(c.name).first, at.at(c.name).first + c.width) == Anchor::Right) {
                attributes += " data-anchor=\"right\"";
                css += "--pr: " + std::to_string(pixels(parent->width) - pixels(c.left + c.width)) +
                       ";";
            }
        }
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
        Element e;
        e.index = index++;
        e.firstStop = c.tabStop;
        switch (c.kind) {
        case Kind::Label: {
            const char* fit = c.fit == forms::Fit::ToText  ? "to-text"
                              : c.fit == forms::Fit::Wrap  ? "wrap"
                              : c.fit == forms::Fit::Widen ? "widen"
                                                           : "clip";
            attributes += std::string(" data-fit=\"") + fit + "\"";
            e.content = escaped(c.caption);
            // Light letters on a dark ground in a span of their own, which page.css paints
            if (c.foreground == Colour::Window && !c.transparent &&
                (c.background == Colour::WindowText || c.background == Colour::Black))
                e.content = "<span class=\"light\">" + e.content + "</span>";
            break;
        }
        case Kind::Button:
            attributes += " type=\"button\"";
            if (const std::string key = accessKey(c.caption); !key.empty())
                attributes += " data-access=\"" + escaped(key) + "\"";
            e.content = captionHtml(c.caption);
            break;
        case Kind::List:
            // The game's board is what the game holds: a page loaded again (a history step,
            // where the browser keeps no copy of the page) starts with nothing chosen, as every
            // game does, rather than with the picks the browser would put back.
            attributes += " autocomplete=\"off\"";
            for (std::string_view entry : puzzle::info(*c.entries).entries) {
                // HTML counts an option of spaces alone as empty; the blank entry carries its
                // text as its label too, which is what the list shows.
                const bool blank = entry.find_first_not_of(' ') == std::string_view::npos;
                e.content += "<option value=\"" + escaped(entry) + "\"" +
                             (blank ? " label=\"" + escaped(entry) + "\"" : "") + ">" +
                             escaped(entry) + "</option>";
            }
            break;
        case Kind::Image:
        case Kind::PictureBox:
            // A box that holds controls is a group of them, which an image cannot be; a picture
            // is an image only where it has a name to be announced by.
            if (containers.contains(c.name))
                attributes += " role=\"group\"";
            else if (!c.accessibleName.empty())
                attributes += " role=\"img\"";
            if (c.kind == Kind::PictureBox && c.border)
                attributes += " data-border=\"1\"";
            // A hidden box's picture is fetched only if the box is ever shown.
            if (c.picture)
                e.content = "<img alt=\"\" src=\"" + escaped(pictureUrl(*c.picture)) + "\"" +
                            (c.stretch ? " class=\"stretched\"" : "") +
                            (c.visible ? "" : " loading=\"lazy\"") + ">";
            break;
        default:
            break;
        }
        if (!c.toolTip.empty())
            attributes += " title=\"" + escaped(c.toolTip) + "\"";
        if (!c.accessibleName.empty())
            attributes += " aria-label=\"" +
                          escaped(c.announcesPicture
                                      ? c.accessibleName + ": " + std::string(forms::noPictureName)
                                      : c.accessibleName) +
                          "\"";
        // Only the tab stops take the focus, in the order of the page; a click on a label or a
        // picture takes it nowhere.
        const bool focusable = c.kind == Kind::List || c.kind == Kind::Button;
        if (c.tabStop > 0 && !focusable)
            attributes += " tabindex=\"0\"";
        else if (c.tabStop == 0 && focusable)
            attributes += " tabindex=\"-1\"";
        e.open = "<" + tag + attributes + " style=\"" + escaped(css) + "\">";
        e.close = "</" + tag + ">";
        if (c.parent.empty())
            roots.push_back(c.name);
        else
            elements.at(c.parent).children.push_back(c.name);
        elements.emplace(c.name, std::move(e));
    }
    // A container takes the focus at its first tab stop (its own, or its controls').
    for (auto it = form.controls.rbegin(); it != form.controls.rend(); ++it) {
        if (it->parent.empty())
            continue;
        int& parentStop = elements.at(it->parent).firstStop;
        const int stop = elements.at(it->name).firstStop;
        if (stop > 0 && (parentStop == 0 || stop < parentStop))
            parentStop = stop;
    }
    // The page's order is the tab order: the browser's own, and the one a screen reader reads.
    // What takes no focus follows the tab stop described before it, so a house's caption comes
    // just before its lists, the clues after the last house.
    const auto inTabOrder = [&](std::vector<std::string>& names) {
        std::vector<std::tuple<int, int, int>> keys;
        int before = 0;
        for (const std::string& name : names) {
            const Element& e = elements.at(name);
            if (e.firstStop > 0)
                before = e.firstStop;
            keys.emplace_back(e.firstStop > 0 ? e.firstStop : before, e.firstStop > 0 ? 0 : 1,
                              e.index);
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
    };
    std::string html;
    const auto write = [&](const auto& self, const std::string& name) -> void {
        Element& e = elements.at(name);
        inTabOrder(e.children);
        html += e.open + e.content;
        for (const std::string& child : e.children)
            self(self, child);
        html += e.close;
    };
    inTabOrder(roots);
    for (const std::string& root : roots)
        write(write, root);

    return "<div id=\"" + escaped(client) + "\" class=\"form\" data-name=\"" + escaped(form.name) +
           "\"" + (form.panels.empty() ? "" : " data-panels=\"\"") +
           " style=\"--fw: " + std::to_string(pixels(form.clientWidth)) +
           "; --fh: " + std::to_string(pixels(form.clientHeight)) + "; " +
           escaped(panelVariables(form, at) + fontCss(form.font)) + "\">" + html + "</div>";
}

} // namespace web
