// Writes the main window's client area as HTML, for the page to show before the program has
// loaded: the same HTML the program would write at start; or, with "title", the window's
// caption, which the program would make the page's title.
// Usage: node prerender.js [title] > FILE
#include "forms.h"
#include "page_html.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    const forms::Form& form = forms::mainForm();
    if (!forms::problems(form).empty())
        return 1; // the program itself reports them when the page loads
    if (argc > 1 && std::string_view(argv[1]) == "title") {
        std::printf("%s\n", web::escapedText(form.caption).c_str());
        return 0;
    }
    // A whole line: the run-time writes its output out at each line end.
    std::printf("%s\n", web::formHtml(form, form.name).c_str());
    return 0;
}
