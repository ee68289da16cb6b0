// Writes the main window's client area as HTML, for the page to show before the program has
// loaded: the same HTML the program would write at start. Usage: node prerender.js > form.html
#include "forms.h"
#include "page_html.h"

#include <cstdio>

int main() {
    const forms::Form& form = forms::mainForm();
    if (!forms::problems(form).empty())
        return 1; // the program itself reports them when the page loads
    // A whole line: the run-time writes its output out at each line end.
    std::printf("%s\n", web::formHtml(form, form.name).c_str());
    return 0;
}
