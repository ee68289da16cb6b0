// The game in the browser: the main window made from its description when the page has loaded,
// and every event of the page passed to the game's handlers through one exported function.
#include "catalogue.h"
#include "dom.h"
#include "game.h"
#include "language.h"
#include "page.h"
#include "page_html.h"
#include "web_toolkit.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace {

// The main window lives as long as the page.
struct MainWindow {
    MainWindow()
        : page(forms::mainForm(), forms::mainForm().name, "game")
        , toolkit(page, std::make_shared<web::WebPicture>(web::pictureUrl(assets::Asset::Icon), ""))
        , handlers(puzzle::handlersOf(forms::mainForm().name, toolkit)) {}
    web::Page page;
    web::WebToolkit toolkit;
    std::unique_ptr<puzzle::FormHandlers> handlers;
};

std::unique_ptr<MainWindow> window;
std::string chosenLanguage; // the catalogue the page fetches, until it has come

// The game in the texts of the current language, from the page as it was written: the page
// holds the main window in the described texts, which another language writes anew.
int start() {
    // The description of both windows, checked before either is built.
    if (const std::string problems = forms::startupProblems(); !problems.empty()) {
        dom::fail(problems);
        return 1;
    }
    // The page has put its own words in the language already, as it was read.
    if (!puzzle::currentLanguage().empty())
        dom::setHtml("game", "");
    window = std::make_unique<MainWindow>();
    dom::setTitle(forms::mainForm().caption);
    if (window->handlers)
        window->handlers->Form_Load();
    dom::ready(); // the window takes input from here on, and the focus with it
    window->page.focusFirst();
    return 0;
}

} // namespace

// The catalogue the page fetched for the chosen language, `size` bytes at `bytes`, which the
// page frees; none (a page offline that never had it) leaves the described texts.
extern "C" EMSCRIPTEN_KEEPALIVE void web_catalogue(const char* bytes, int size) {
    if (window || chosenLanguage.empty())
        return; // once only
    if (auto catalogue = puzzle::Catalogue::fromMo(std::string_view(bytes, std::size_t(size))))
        puzzle::useLanguage(chosenLanguage, std::move(*catalogue));
    chosenLanguage.clear();
    start();
}

// An event of the main window: "click" or "pick" of the named control, or "key" Enter or Escape
// that no control took. The page sends none while a box is open.
extern "C" EMSCRIPTEN_KEEPALIVE void web_event(const char* kind, const char* name) {
    if (!window || web::ended())
        return;
    const std::string handler = window->page.handlerFor(kind, name);
    if (!handler.empty() && window->handlers)
        window->handlers->click(handler);
}

int main() {
    // The described texts start at once, from the page as it was written; another language
    // once its catalogue has come.
    chosenLanguage = puzzle::chooseLanguage(dom::requestedLanguages());
    if (chosenLanguage.empty())
        return start();
    dom::loadCatalogue(chosenLanguage);
    return 0;
}
