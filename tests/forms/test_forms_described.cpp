// Both forms against the described game: every control's kind, parent, place, caption,
// visibility, font, colours, roles and tab stop, and each form's own settings and tab order.
#include "described.h"
#include "forms.h"

#include <QtTest>

#include <optional>

using forms::Colour;
using forms::Control;
using forms::Form;
using forms::Kind;

namespace {

// Passes the length along because a string_view need not end in a null character.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The described words for kinds and colours, read here and not through the forms' own names.
std::optional<Kind> kindNamed(const QString& word) {
    // A word outside this table gives nullopt, which the caller turns into a failure instead of
    // comparing with a wrong kind.
    const std::pair<const char*, Kind> kinds[] = {
        {"frame", Kind::Frame},        {"label", Kind::Label}, {"image", Kind::Image},
        {"picture", Kind::PictureBox}, {"list", Kind::List},   {"button", Kind::Button},
        {"line", Kind::Line},
    };
    for (const auto& [name, kind] : kinds)
        if (word == QLatin1String(name))
            return kind;
    return std::nullopt;
}

std::optional<Colour> colourNamed(const QJsonValue& word) {
    if (word.isUndefined())
        return Colour::Default;
    const std::pair<const char*, Colour> colours[] = {
        {"window", Colour::Canvas},
        {"windowText", Colour::CanvasText},
        {"black", Colour::Black},
        {"white", Colour::White},
    };
    for (const auto& [name, colour] : colours)
        if (word.toString() == QLatin1String(name))
            return colour;
    return std::nullopt;
}

// A font as "face size bold", sizes in hundredths of a point.
QString fontText(const QJsonValue& font) {
    // Both overloads use the same words for a missing font, so "no font of its own" compares equal
    // on the two sides.
    if (font.isUndefined())
        return "window's";
    const QJsonObject f = font.toObject();
    // Rounding drops the binary error of the product before it meets the form's whole number: 8.25
    // points becomes 825.
    return QStringLiteral("%1 %2%3")
        .arg(f["face"].toString())
        .arg(qRound(f["points"].toDouble() * 100))
        .arg(f["bold"].toBool() ? " bold" : "");
}

QString fontText(const std::optional<forms::Font>& font) {
    if (!font)
        return "window's";
    return QStringLiteral("%1 %2%3")
        .arg(q(font->face))
        .arg(font->centipoints)
        .arg(font->bold ? " bold" : "");
}

// Keeps the order of the pointers, which is what the tab order comparison is about.
QStringList names(const std::vector<const Control*>& controls) {
    QStringList list;
    for (const Control* c : controls)
        list << q(c->name);
    return list;
}

// The described tab order, without the controls that the form passes over where it may.
QStringList tabOrder(const Form& form) {
    const QString name = q(form.name);
    QStringList order = described::tabOrder(name);
    // A name is dropped only if the form has the control and gives it tab stop 0. With A, B, C
    // described and B free to be passed over, the result is A, C when B has no stop, and stays A,
    // B, C when it has one. A control the form lacks stays in the list, so its absence still
    // shows.
    for (const auto& skipped : described::form(name).value("mayPassOver").toArray())
        if (const Control* c = form.find(skipped.toString().toStdString()); c && c->tabStop == 0)
            order.removeAll(skipped.toString());
    return order;
}

} // namespace

// The two tests complete each other: controls() starts from the described controls and so cannot
// see one too many in the form, which the full list of names in forms() catches.
class FormsDescribed : public QObject {
    Q_OBJECT
private slots:
    void forms_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("FRM_Main") << "FRM_Main";
        QTest::newRow("FRM_O") << "FRM_O";
    }
    // The window's settings, its controls back to front, and the tab order.
    void forms() {
        QFETCH(QString, form);
        const Form* f = forms::formNamed(form.toStdString());
        // Leaves the test here if the name is not found, before the pointer is used.
        QVERIFY(f);
        const QJsonObject d = described::form(form); // read only, as above
        // Where the description has no full caption, it fixes only how the caption begins.
        if (d.contains("caption"))
            QCOMPARE(q(f->caption), d["caption"].toString());
        else
            QVERIFY2(q(f->caption).startsWith(d["captionStart"].toString()) &&
                         f->caption.size() > size_t(d["captionStart"].toString().size()),
                     f->caption.c_str());
        QCOMPARE(f->clientWidth, d["client"][0].toInt());
        QCOMPARE(f->clientHeight, d["client"][1].toInt());
        QCOMPARE(fontText(std::optional(f->font)), fontText(d["font"]));

        QStringList controls, describedControls;
        for (const Control& c : f->controls)
            controls << q(c.name);
        for (const auto& c : d["controls"].toArray())
            describedControls << c.toObject()["name"].toString();
        // Compares whole lists, so a missing, surplus or misplaced control fails. The order counts
        // because it is the stacking order.
        QCOMPARE(controls, describedControls);
        // The left side is the form's own tab order, the right one the described order less the
        // stops this form leaves out.
        QCOMPARE(names(f->tabOrder()), tabOrder(*f));
    }

    void controls_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QJsonObject>("control");
        // Makes one row for each described control, tagged with form and control name, so a
        // failure points to the control and does not stop the others.
        for (const char* form : {"FRM_Main", "FRM_O"})
            for (const auto& c : described::form(form)["controls"].toArray())
                QTest::addRow("%s %s", form, qPrintable(c.toObject()["name"].toString()))
                    << QString(form) << c.toObject();
    }
    void controls() {
        QFETCH(QString, form);
        QFETCH(QJsonObject, control);
        const QJsonObject& described = control; // read only: a missing key reads as undefined
        const Form* f = forms::formNamed(form.toStdString());
        QVERIFY(f);
        const Control* c = f->find(described["name"].toString().toStdString());
        QVERIFY2(c, "not in the form");

        // An unknown word has to stop the test here, since the optional is dereferenced below.
        const std::optional<Kind> kind = kindNamed(described["kind"].toString());
        QVERIFY2(kind, "the described kind is unknown");
        QCOMPARE(c->kind, *kind);
        // A control without a described parent reads as an empty text and must have an empty
        // parent in the form.
        QCOMPARE(q(c->parent), described["parent"].toString());
        // The four numbers are left, top, width and height in the form's own units, compared
        // without conversion to pixels.
        const QJsonArray place = described["place"].toArray();
        QCOMPARE(
            QList<int>({c->left, c->top, c->width, c->height}),
            QList<int>({place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt()}));

        // The cases run from strict to loose: an exact caption, a known beginning, any text at all
        // for a label, and otherwise no caption.
        if (described.contains("caption")) {
            QCOMPARE(q(c->caption), described["caption"].toString());
        } else if (described.contains("captionStart")) {
            // The caption must go on after the known beginning; one that equals it fails.
            const QString start = described["captionStart"].toString();
            QVERIFY2(q(c->caption).startsWith(start) && q(c->caption).size() > start.size(),
                     c->caption.c_str());
        } else if (*kind == Kind::Label) {
            // A text the description leaves to the maker: there must be one.
            QVERIFY2(!c->caption.empty(), "the maker's text is missing");
        } else {
            QCOMPARE(q(c->caption), QString());
        }
        // Visibility is the one flag that defaults to true when its key is missing; the other
        // flags here default to false.
        QCOMPARE(c->visible, described["visible"].toBool(true));
        QCOMPARE(fontText(c->font), fontText(described["font"]));

        // A missing colour key becomes Colour::Default and is compared like the rest, so a colour
        // set in the form but not described fails.
        const std::optional<Colour> background = colourNamed(described["background"]);
        const std::optional<Colour> foreground = colourNamed(described["foreground"]);
        QVERIFY2(background && foreground, "a described colour is unknown");
        QCOMPARE(c->background, *background);
        QCOMPARE(c->foreground, *foreground);
        QCOMPARE(c->transparent, described["transparent"].toBool());
        // Compares two yes-or-no answers: a control not described as centred may have any other
        // alignment.
        QCOMPARE(c->align == forms::Align::Centre, described["align"].toString() == "centre");
        QCOMPARE(c->border, described["border"].toBool());
        QCOMPARE(c->stretch, described["stretch"].toBool());
        // Labels sized to their text, and wrapped ones; the rest keep their place or widen
        // where their text would be cut.
        if (described["fit"].toBool())
            QCOMPARE(c->fit, forms::Fit::ToText);
        else if (described["wrap"].toBool())
            QCOMPARE(c->fit, forms::Fit::Wrap);
        else
            QVERIFY(c->fit == forms::Fit::Clip || c->fit == forms::Fit::Widen);

        QCOMPARE(q(c->toolTip), described["toolTip"].toString());
        // DefaultAndCancel counts in both this comparison and the next. A button described as both
        // must have that role, as Default alone would fail the cancel comparison.
        QCOMPARE(c->role == forms::Role::Default || c->role == forms::Role::DefaultAndCancel,
                 described["default"].toBool());
        QCOMPARE(c->role == forms::Role::Cancel || c->role == forms::Role::DefaultAndCancel,
                 described["cancel"].toBool());
        // Tab stops count from 1: the third name has index 2 and needs stop 3. A name not in the
        // order gives -1, hence stop 0, which is also how the form marks a control without a stop.
        const QStringList order = tabOrder(*f);
        QCOMPARE(c->tabStop, int(order.indexOf(described["name"].toString())) + 1);

        // A control without entries gives an empty text, which matches a missing "entries" key.
        QCOMPARE(c->entries ? q(puzzle::info(*c->entries).suffix) : QString(),
                 described["entries"].toString());
        // The picture it shows from the start: the described one, or in the colour store the
        // house of its colour.
        QString picture = described["picture"].toString();
        // The house pictures follow from the control's name: if Zuta is among the colour keys,
        // PIC_Kuca_Zuta is expected to show "house Zuta", whatever its "picture" key says.
        const QStringList colours = described::facts()["colours"].toObject().keys();
        for (const QString& colour : colours)
            if (described["name"].toString() == "PIC_Kuca_" + colour)
                picture = "house " + colour;
        // Stays empty for a control without a picture, matching a missing key. Otherwise a picture
        // with a colour word reads "house" and that word, and any other reads as its file name up
        // to the first dot, so "a.png" would give "a".
        QString shown;
        if (c->picture) {
            const assets::AssetInfo& a = assets::info(*c->picture);
            shown =
                a.colourWord.empty() ? q(a.file).section('.', 0, 0) : "house " + q(a.colourWord);
        }
        QCOMPARE(shown, picture);
    }
};

// Only data is compared, so the test runs without an application object.
QTEST_APPLESS_MAIN(FormsDescribed)
#include "test_forms_described.moc"
