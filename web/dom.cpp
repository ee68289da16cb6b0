// Each DOM call as a call into the page's script, strings passed as UTF-8.
#include "dom.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// clang-format off
EM_JS(int, js_exists, (const char* id), {
    return Dom.element(UTF8ToString(id)) ? 1 : 0;
});
// The parent must already be in the page, because its element is used here without the test
// js_exists makes. 'beforeend' parses only the new markup and leaves the existing children as they
// are, whereas js_set_html discards them.
EM_JS(void, js_insert_html, (const char* parent, const char* html), {
    Dom.element(UTF8ToString(parent)).insertAdjacentHTML('beforeend', Dom.served(UTF8ToString(html)));
});
EM_JS(void, js_set_html, (const char* id, const char* html), {
    Dom.element(UTF8ToString(id)).innerHTML = Dom.served(UTF8ToString(html));
});
// The lists are handed to Lists.remember only after unselectLists has run, so what it sees is the
// state after the clearing.
EM_JS(void, js_unselect_lists, (const char* parent), {
    const form = Dom.element(UTF8ToString(parent));
    unselectLists(form);
    for (const list of form.querySelectorAll('select'))
        Lists.remember(list);
});
EM_JS(void, js_attribute, (const char* id, const char* name, const char* value), {
    Dom.attribute(UTF8ToString(id), UTF8ToString(name), UTF8ToString(value));
});
EM_JS(void, js_set_text, (const char* id, const char* text), {
    Dom.setText(UTF8ToString(id), UTF8ToString(text));
});
// The pointer goes to taken(), which releases it with std::free, so Dom.toC has to return memory
// from the C heap, or null.
EM_JS(char*, js_text, (const char* id), {
    return Dom.toC(Dom.text(UTF8ToString(id)));
});
EM_JS(int, js_selected, (const char* id), {
    return Dom.element(UTF8ToString(id)).selectedIndex;
});
EM_JS(void, js_select, (const char* id, int index), {
    Dom.select(UTF8ToString(id), index);
});
EM_JS(int, js_option_count, (const char* id), {
    return Dom.element(UTF8ToString(id)).options.length;
});
// Reads the option's value, which in HTML is its text when no value attribute is set. The index
// must be in range: past the end there is no option object to read from.
EM_JS(char*, js_option_text, (const char* id, int index), {
    return Dom.toC(Dom.element(UTF8ToString(id)).options[index].value);
});
EM_JS(void, js_picture, (const char* id, const char* url, int stretch), {
    Dom.picture(UTF8ToString(id), UTF8ToString(url), stretch != 0);
});
EM_JS(void, js_focus, (const char* id), {
    Dom.focus(UTF8ToString(id));
});
EM_JS(void, js_title, (const char* title), {
    document.title = UTF8ToString(title);
});
EM_JS(void, js_open_dialog, (const char* id, const char* caption), {
    Dom.openDialog(UTF8ToString(id), UTF8ToString(caption));
});
EM_JS(void, js_close_dialog, (const char* id), {
    Dom.closeDialog(UTF8ToString(id));
});
// EM_ASYNC_JS suspends the C++ stack until the promise settles, so waitDialog reads as an ordinary
// blocking call while the browser goes on handling events. The build needs Emscripten's stack
// switching for this.
EM_ASYNC_JS(char*, js_wait_dialog, (const char* id), {
    return Dom.toC(await Dom.waitDialog(UTF8ToString(id)));
});
EM_ASYNC_JS(void, js_show_message, (const char* title, const char* text), {
    await Dom.showMessage(UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, js_end, (), {
    Dom.end();
});
EM_JS(void, js_ready, (), {
    Dom.ready();
});
EM_JS(void, js_fail, (const char* text), {
    Dom.fail(UTF8ToString(text));
});
// A call returns a single pointer, so the list travels as one string with a newline between
// entries, and requestedLanguages splits it again.
EM_JS(char*, js_requested_languages, (), {
    return Dom.toC(Dom.requestedLanguages().join('\n'));
});
EM_JS(void, js_load_catalogue, (const char* language), {
    Dom.loadCatalogue(UTF8ToString(language));
});
// clang-format on

// A string the page's script allocated, freed once copied.
std::string taken(char* text) {
    // The deleter is std::free, not delete, and it runs even if building the string throws.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    // Null becomes an empty string, since std::string must not be built from a null pointer.
    return owned ? std::string(owned.get()) : std::string();
}

} // namespace

namespace dom {

// A string_view need not end in a NUL, so each wrapper copies its arguments into std::string
// first. These temporaries live until the end of the full expression, which covers the whole
// script call, even one that suspends.
bool exists(std::string_view id) {
    return js_exists(std::string(id).c_str()) != 0;
}

void insertHtml(std::string_view parent, std::string_view html) {
    js_insert_html(std::string(parent).c_str(), std::string(html).c_str());
}

void setHtml(std::string_view id, std::string_view html) {
    js_set_html(std::string(id).c_str(), std::string(html).c_str());
}

void unselectLists(std::string_view parent) {
    js_unselect_lists(std::string(parent).c_str());
}

void setAttribute(std::string_view id, std::string_view attribute, std::string_view value) {
    js_attribute(std::string(id).c_str(), std::string(attribute).c_str(),
                 std::string(value).c_str());
}

void setText(std::string_view id, std::string_view text) {
    js_set_text(std::string(id).c_str(), std::string(text).c_str());
}

std::string text(std::string_view id) {
    return taken(js_text(std::string(id).c_str()));
}

int selectedIndex(std::string_view id) {
    return js_selected(std::string(id).c_str());
}

void select(std::string_view id, int index) {
    js_select(std::string(id).c_str(), index);
}

int optionCount(std::string_view id) {
    return js_option_count(std::string(id).c_str());
}

std::string optionText(std::string_view id, int index) {
    return taken(js_option_text(std::string(id).c_str(), index));
}

void setPicture(std::string_view id, std::string_view url, bool stretch) {
    js_picture(std::string(id).c_str(), std::string(url).c_str(), stretch ? 1 : 0);
}

void focus(std::string_view id) {
    js_focus(std::string(id).c_str());
}

void setTitle(std::string_view title) {
    js_title(std::string(title).c_str());
}

void openDialog(std::string_view id, std::string_view caption) {
    js_open_dialog(std::string(id).c_str(), std::string(caption).c_str());
}

void closeDialog(std::string_view id) {
    js_close_dialog(std::string(id).c_str());
}

std::string waitDialog(std::string_view id) {
    return taken(js_wait_dialog(std::string(id).c_str()));
}

void showMessage(std::string_view title, std::string_view text) {
    js_show_message(std::string(title).c_str(), std::string(text).c_str());
}

void endProgram() {
    js_end();
}

void ready() {
    js_ready();
}

void fail(std::string_view text) {
    js_fail(std::string(text).c_str());
}

std::vector<std::string> requestedLanguages() {
    std::vector<std::string> languages;
    const std::string all = taken(js_requested_languages());
    for (std::size_t at = 0; at < all.size();) {
        // For the last entry find gives npos, and min turns that into the length. With "sr\nen",
        // the first pass takes 0 to 2 and the second 3 to 5.
        const std::size_t end = std::min(all.find('\n', at), all.size());
        // Empty entries are dropped, such as those between two newlines in a row.
        if (end > at)
            languages.push_back(all.substr(at, end - at));
        // Steps over the newline. After the last entry this is size + 1, which ends the loop; an
        // unclamped npos would wrap round to 0 and start again.
        at = end + 1;
    }
    return languages;
}

// Unlike the dialog waits, this is a plain call that awaits no promise, so a return does not show
// that the catalogue has arrived.
void loadCatalogue(std::string_view language) {
    js_load_catalogue(std::string(language).c_str());
}

} // namespace dom
