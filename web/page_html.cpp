// Each kind of control as HTML: labels and frames as boxes, lists as native selects, buttons
// as buttons, pictures as boxes that hold an image.
#include "page_html.h"

#include <cctype>
#include <map>
#include <vector>

namespace web {

using forms::Colour;
using forms::Kind;

namespace {

using forms::pixels;

std::string px(int twips) {
    return std::to_string(pixels(twips)) + "px";
}

std::string fontCss(const forms::Font& font) {
    return "font-family: \"" + std::string(font.face) +
           "\"; font-size: " + std::to_string(font.pixels()) +
           "px; font-weight: " + (font.bold ? "bold" : "normal") + ";";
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
    case Colour::Default:
        break;
    }
    return "";
}

const char* tagOf(Kind kind) {
    switch (kind) {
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

std::string formHtml(const forms::Form& form, std::string_view client) {
    const std::string prefix = form.window == forms::Window::Main ? "" : form.name + "-";
    // The whole form goes to the page as one piece of HTML, which the browser takes in at once,
    // each control inside its container.
    struct Element {
        std::string open, content, close;
        std::vector<std::string> children;
    };
    std::map<std::string, Element, std::less<>> elements;
    std::vector<std::string> roots;
    for (const forms::Control& c : form.controls) {
        const std::string tag = tagOf(c.kind);
        std::string attributes = " id=\"" + escaped(prefix + c.name) + "\" data-name=\"" +
                                 escaped(c.name) + "\" class=\"" +
                                 std::string(forms::kindName(c.kind)) + "\"";
        std::string css = "left: " + px(c.left) + "; top: " + px(c.top) +
                          "; width: " + px(c.width) +
                          "; height: " + (c.kind == Kind::Line ? "1px" : px(c.height)) + ";";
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
        switch (c.kind) {
        case Kind::Label: {
            const char* fit = c.fit == forms::Fit::ToText  ? "to-text"
                              : c.fit == forms::Fit::Wrap  ? "wrap"
                              : c.fit == forms::Fit::Widen ? "widen"
                                                           : "clip";
            attributes += std::string(" data-fit=\"") + fit + "\"";
            if (c.fit == forms::Fit::Widen)
                css += "--w: " + px(c.width) + ";";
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
            for (std::string_view entry : puzzle::info(*c.entries).entries)
                e.content +=
                    "<option value=\"" + escaped(entry) + "\">" + escaped(entry) + "</option>";
            break;
        case Kind::Image:
        case Kind::PictureBox:
            attributes += " role=\"img\"";
            if (c.kind == Kind::PictureBox && c.border)
                attributes += " data-border=\"1\"";
            if (c.picture)
                e.content = "<img alt=\"\" src=\"" + escaped(pictureUrl(*c.picture)) + "\"" +
                            (c.stretch ? " class=\"stretched\"" : "") + ">";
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
        // Only the tab stops take the focus, in the described order; a click on a label or a
        // picture takes it nowhere.
        if (c.tabStop > 0)
            attributes += " tabindex=\"" + std::to_string(c.tabStop) + "\"";
        else if (c.kind == Kind::List || c.kind == Kind::Button)
            attributes += " tabindex=\"-1\"";
        e.open = "<" + tag + attributes + " style=\"" + escaped(css) + "\">";
        e.close = "</" + tag + ">";
        if (c.parent.empty())
            roots.push_back(c.name);
        else
            elements.at(c.parent).children.push_back(c.name);
        elements.emplace(c.name, std::move(e));
    }
    std::string html;
    const auto write = [&](const auto& self, const std::string& name) -> void {
        const Element& e = elements.at(name);
        html += e.open + e.content;
        for (const std::string& child : e.children)
            self(self, child);
        html += e.close;
    };
    for (const std::string& root : roots)
        write(write, root);

    return "<div id=\"" + escaped(client) + "\" class=\"form\" data-name=\"" + escaped(form.name) +
           "\" style=\"width: " + px(form.clientWidth) + "; height: " + px(form.clientHeight) +
           "; " + escaped(fontCss(form.font)) + "\">" + html + "</div>";
}

} // namespace web
