// Each toolkit operation on the page's element of the named control; the About dialog's own
// event loop, which waits for the player inside the operation that opened it.
#include "web_toolkit.h"

#include "dom.h"
#include "game.h"
#include "page_html.h"

namespace web {

namespace {

bool programEnded = false;

puzzle::Picture pictureOf(const forms::Control& c) {
    if (!c.picture)
        return {};
    return std::make_shared<WebPicture>(pictureUrl(*c.picture),
                                        std::string(assets::info(*c.picture).colourWord));
}

} // namespace

bool ended() {
    return programEnded;
}

WebToolkit::WebToolkit(const Page& page, puzzle::Picture icon)
    : page_(page)
    , icon_(std::move(icon)) {
    for (const forms::Control& c : page.form().controls)
        if (c.kind == forms::Kind::PictureBox || c.kind == forms::Kind::Image)
            pictures_[c.name] = pictureOf(c);
}

std::string WebToolkit::listText(std::string_view list) const {
    const std::string id = page_.id(list);
    const int chosen = dom::selectedIndex(id);
    return chosen < 0 ? std::string() : dom::optionText(id, chosen);
}

void WebToolkit::setListText(std::string_view list, std::string_view text) {
    // The game sets only the blank entry, which every list was checked to have.
    const std::string id = page_.id(list);
    for (int i = 0, count = dom::optionCount(id); i < count; ++i) {
        if (dom::optionText(id, i) == text) {
            dom::select(id, i);
            return;
        }
    }
}

std::string WebToolkit::labelCaption(std::string_view label) const {
    return dom::text(page_.id(label));
}

void WebToolkit::setLabelCaption(std::string_view label, std::string_view caption) {
    dom::setText(page_.id(label), caption);
}

void WebToolkit::setButtonCaption(std::string_view button, std::string_view caption) {
    const std::string id = page_.id(button);
    dom::setHtml(id, captionHtml(caption));
    dom::setAttribute(id, "data-access", accessKey(caption));
}

puzzle::Picture WebToolkit::picture(std::string_view box) const {
    page_.control(box); // a box the form lacks ends the program, as every other lookup does
    const auto found = pictures_.find(box);
    return found == pictures_.end() ? puzzle::Picture{} : found->second;
}

void WebToolkit::setPicture(std::string_view box, puzzle::Picture shown) {
    const auto* picture = dynamic_cast<const WebPicture*>(shown.get());
    const forms::Control* c = page_.described(box);
    const std::string id = page_.id(box);
    dom::setPicture(id, picture ? picture->url : "", c && c->stretch);
    if (c && c->announcesPicture)
        dom::setAttribute(id, "aria-label",
                          c->accessibleName + ": " +
                              (picture && !picture->name.empty()
                                   ? picture->name
                                   : std::string(forms::noPictureName)));
    pictures_[std::string(box)] = std::move(shown);
}

void WebToolkit::setImagePicture(std::string_view image, puzzle::Picture shown) {
    setPicture(image, std::move(shown));
}

void WebToolkit::showMessage(std::string_view text, std::string_view title) {
    dom::showMessage(title, text);
}

void WebToolkit::showFormModally(std::string_view name) {
    const forms::Form* form = forms::formNamed(name);
    if (!form)
        return; // the game opens only forms it has
    // Loaded afresh for each showing; its events come to this loop until it is unloaded.
    const std::string box = form->name + "-dialog";
    dom::openDialog(box, form->caption);
    Page dialog(*form, form->name, box);
    WebToolkit toolkit(dialog, icon_);
    const auto handlers = puzzle::handlersOf(form->name, toolkit);
    if (handlers)
        handlers->Form_Load();
    dialog.focusFirst();
    while (!toolkit.unloaded() && !programEnded) {
        const std::string event = dom::waitDialog(box);
        if (event == "close")
            break; // the close box unloads the dialog
        // "kind name", as the page sends an event of the window.
        const std::size_t space = event.find(' ');
        const std::string pressed =
            space == std::string::npos
                ? std::string()
                : dialog.handlerFor(event.substr(0, space), event.substr(space + 1));
        if (!pressed.empty() && handlers)
            handlers->click(pressed);
    }
    dom::closeDialog(box);
}

void WebToolkit::endProgram() {
    programEnded = true;
    dom::endProgram();
}

} // namespace web
