// Writes what the browser test checks the page against, as JSON: both forms as the program
// describes them (every control's kind, place in CSS pixels, tab stop, caption, names and font,
// the area each stands in and a list's caption where the window is arranged for a finger),
// the lists' entries, the solution and the messages' title. Usage: describe > description.json
#include "forms.h"
#include "game.h"
#include "puzzle_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

using forms::pixels;

QJsonObject font(const forms::Font& f) {
    return {{"face", q(f.face)}, {"size", f.pixels()}, {"bold", f.bold}};
}

QJsonObject form(const forms::Form& f) {
    QJsonArray controls;
    for (const forms::Control& c : f.controls)
        controls.append(QJsonObject{
            {"name", q(c.name)},
            {"kind", q(forms::kindName(c.kind))},
            {"parent", q(c.parent)},
            {"left", pixels(c.left)},
            {"top", pixels(c.top)},
            {"width", pixels(c.width)},
            {"height", pixels(c.height)},
            {"tabStop", c.tabStop},
            {"visible", c.visible},
            {"caption", q(c.caption)},
            {"accessibleName", q(c.accessibleName)},
            {"fit", int(c.fit)},
            {"announcesPicture", c.announcesPicture},
            {"border", c.border},
            {"toolTip", q(c.toolTip)},
            {"font", font(c.font.value_or(f.font))},
            {"area", q(c.area)},
            {"touchCaption", q(c.touchCaption)},
            {"touchName", q(c.touchName)},
        });
    return {{"name", q(f.name)},
            {"caption", q(f.caption)},
            {"width", pixels(f.clientWidth)},
            {"height", pixels(f.clientHeight)},
            {"controls", controls}};
}

} // namespace

int main() {
    QJsonObject entries;
    for (const puzzle::CategoryInfo& row : puzzle::categories) {
        QJsonArray list;
        for (const auto entry : row.entries)
            list.append(q(entry));
        entries[q(row.suffix)] = list;
    }
    QJsonObject solution;
    for (int house = 1; house <= puzzle::houseCount; ++house)
        for (const puzzle::CategoryInfo& row : puzzle::categories)
            solution[q(puzzle::cellName(house, row.category))] =
                q(puzzle::solutionWord(house, row.category));
    const QJsonObject all{
        {"forms", QJsonArray{form(forms::mainForm()), form(forms::aboutForm())}},
        {"entries", entries},
        {"solution", solution},
        {"messageTitle", q(puzzle::messageTitle)},
        {"instructions", q(puzzle::instructionsText())},
        {"noPicture", q(forms::noPictureName)},
    };
    const QByteArray json = QJsonDocument(all).toJson();
    return std::fwrite(json.data(), 1, size_t(json.size()), stdout) == size_t(json.size()) ? 0 : 1;
}
