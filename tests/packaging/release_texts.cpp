// Prints the texts the player sees that name the release (both forms' captions and screen-reader
// names, and the instructions' heading), one "WHERE<TAB>TEXT" line each, for the release test.
#include "forms.h"
#include "game.h"

#include <cstdio>
#include <string>

namespace {

void print(const std::string& where, const std::string& text) {
    if (!text.empty())
        std::printf("%s\t%s\n", where.c_str(), text.c_str());
}

} // namespace

int main() {
    for (const forms::Form* form : {&forms::mainForm(), &forms::aboutForm()}) {
        print(form->name, form->caption);
        for (const forms::Control& c : form->controls) {
            print(form->name + "." + c.name, c.caption);
            print(form->name + "." + c.name + ".name", c.accessibleName);
        }
    }
    const std::string instructions = puzzle::instructionsText();
    print("instructions", instructions.substr(0, instructions.find('\r')));
}
