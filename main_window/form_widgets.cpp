// Turns the form description into widgets: kind by kind, then geometry, fonts, colours, focus.
#include "form_widgets.h"

#include "accessible.h"
#include "language.h"
#include "pictures.h"
#include "widgets.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>

#include <cmath>

namespace main_window {

using forms::Colour;
using forms::Kind;

namespace {

using forms::pixels;

QRect pixelRect(const forms::Control& c) {
    if (c.kind == Kind::Line)
        return QRect(pixels(c.left), pixels(c.top), pixels(c.width), 1);
    return QRect(pixels(c.left), pixels(c.top), pixels(c.width), pixels(c.height));
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The face to ask for: the description's own where it is installed, else its stand-in where
// that is. Asked for a face that is only another's alias in the desktop's font configuration, Qt
// searches through every installed face to resolve it.
QString installedFace(std::string_view face) {
    static const QStringList installed = QFontDatabase::families();
    const QString named = text(face);
    const QString standIn = text(forms::standIn(face));
    return !installed.contains(named) && !standIn.isEmpty() && installed.contains(standIn) ? standIn
                                                                                           : named;
}

QFont qtFont(const forms::Font& font) {
    QFont f(installedFace(font.face));
    f.setPixelSize(font.pixels());
    f.setBold(font.bold);
    // Crisp text: stems on whole pixels and advances in whole pixels, as the window's layout in
    // whole pixels was made for, so each letter is drawn once and not at several sub-pixel
    // offsets. Where the screen scales, Qt hints at the scaled size.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QColor roleColour(Colour colour, const QPalette& palette) {
    switch (colour) {
    case Colour::Canvas:
        return palette.color(QPalette::Base);
    case Colour::CanvasText:
        return palette.color(QPalette::Text);
    case Colour::Black:
        return Qt::black;
    case Colour::White:
        return Qt::white;
    case Colour::Default:
        break;
    }
    return {};
}

// A picture of the asset table; a house's tells a screen reader its colour word.
puzzle::Picture assetPicture(std::optional<forms::Asset> asset) {
    if (!asset)
        return {};
    const std::string word = puzzle::tr(assets::info(*asset).colourWord);
    return makePicture(pictures::pixmap(*asset), QString::fromStdString(word));
}

QWidget* create(const forms::Control& c, QWidget* parent) {
    switch (c.kind) {
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return frame;
    }
    case Kind::Label: {
        auto* label = new QLabel(text(c.caption), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment((c.align == forms::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignTop);
        label->setWordWrap(c.fit == forms::Fit::Wrap);
        return label;
    }
    case Kind::Image:
    case Kind::PictureBox: {
        auto* box = new PictureBox(parent);
        box->setStretch(c.stretch);
        box->setBorder(c.border);
        box->setPicture(assetPicture(c.picture));
        if (c.announcesPicture)
            box->announcePicture(text(c.accessibleName));
        return box;
    }
    case Kind::List: {
        auto* list = new DropDownList(parent);
        for (std::string_view entry : puzzle::info(*c.entries).entries)
            list->addItem(QString::fromUtf8(entry.data(), qsizetype(entry.size())));
        list->setCurrentIndex(-1); // nothing chosen: the text is empty
        return list;
    }
    case Kind::Button: {
        auto* button = new Button(text(c.caption), parent);
        button->setToolTip(text(c.toolTip));
        // A focused button takes Enter itself, as on the desktop the game was made for.
        button->setAutoDefault(true);
        return button;
    }
    case Kind::Line:
        return new Line(parent);
    }
    return nullptr; // every kind is handled above
}

// Colours by role. A palette is set only where a colour shows through it: each window made
// afresh would otherwise give its controls new palettes, and the style would cache their
// drawings anew for every About dialog.
void paint(QWidget* w, const forms::Control& c) {
    const QColor bg = roleColour(c.background, w->palette());
    const QColor fg = roleColour(c.foreground, w->palette());
    if (auto* box = qobject_cast<PictureBox*>(w)) {
        // A picture box fills its own background and draws nothing in its foreground colour.
        if (bg.isValid())
            box->setBackground(bg);
        return;
    }
    if (!bg.isValid() && !fg.isValid())
        return;
    QPalette palette = w->palette();
    if (bg.isValid()) {
        palette.setColor(QPalette::Window, bg);
        w->setAutoFillBackground(true);
    }
    if (fg.isValid())
        palette.setColor(QPalette::WindowText, fg);
    w->setPalette(palette);
}

// Labels that must show their whole text: fitted to it, wrapped into it, or widened for it.
void fitLabel(QLabel* label, const forms::Control& c) {
    if (c.fit == forms::Fit::Wrap)
        label->resize(label->width(),
                      std::max(label->height(), label->heightForWidth(label->width())));
    else
        label->resize(forms::fittedWidth(c.fit, label->width(),
                                         label->fontMetrics().horizontalAdvance(label->text())),
                      label->height());
}

// A list whose longest entry its face would cut draws its entries in the narrower face.
void fitEntries(DropDownList* list, const forms::Font& font) {
    const std::string_view narrow = forms::narrowFace(font.face);
    QStyleOptionComboBox option;
    option.initFrom(list);
    const int room =
        list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .width() -
        2;
    for (int i = 0; i < list->count(); ++i)
        if (!narrow.empty() && list->fontMetrics().horizontalAdvance(list->itemText(i)) > room) {
            list->setFont(qtFont(forms::Font{narrow, font.centipoints, font.bold}));
            return;
        }
}

} // namespace

FormWidgets::FormWidgets(const forms::Form& form, QWidget* window)
    : form_(form) {
    installAccessibility();
    window->setObjectName(text(form.name));
    window->setFont(qtFont(form.font));
    window->setFixedSize(pixels(form.clientWidth), pixels(form.clientHeight));

    for (const forms::Control& c : form.controls) {
        QWidget* parent = window;
        if (!c.parent.empty()) {
            parent = widget(c.parent);
            if (auto* box = qobject_cast<PictureBox*>(parent))
                parent = box->contents();
        }
        QWidget* w = create(c, parent);
        w->setObjectName(text(c.name));
        w->setGeometry(pixelRect(c));
        if (c.font)
            w->setFont(qtFont(*c.font));
        paint(w, c);
        if (auto* label = qobject_cast<QLabel*>(w))
            fitLabel(label, c);
        w->setFocusPolicy(c.tabStop > 0 ? Qt::StrongFocus : Qt::NoFocus);
        w->setVisible(c.visible);
        if (!c.accessibleName.empty() && !c.announcesPicture)
            w->setAccessibleName(text(c.accessibleName));
        if (c.kind == Kind::List) {
            lists_.push_back(&c);
            fitEntries(qobject_cast<DropDownList*>(w), c.font.value_or(form.font));
        }
        w->raise(); // later controls lie over earlier ones
        widgets_.emplace(c.name, w);
    }
    followHeadings(form);
    if (const forms::Control* c = form.defaultButton())
        defaultButton_ = control<QPushButton>(c->name);

    const auto order = form.tabOrder();
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widget(order[i - 1]->name), widget(order[i]->name));

    if (QAccessible::isActive())
        nameLists();
    else
        QAccessible::installActivationObserver(this);
}

void FormWidgets::followHeadings(const forms::Form& form) const {
    for (const forms::Control& c : form.controls) {
        if (c.follows.empty())
            continue;
        const auto* heading = control<QLabel>(c.follows);
        QWidget* rule = widget(c.name);
        const int left = forms::ruleStart(
            rule->x(), heading->x(), heading->fontMetrics().horizontalAdvance(heading->text()));
        rule->setGeometry(left, rule->y(), std::max(0, rule->geometry().right() + 1 - left),
                          rule->height());
    }
}

FormWidgets::~FormWidgets() {
    QAccessible::removeActivationObserver(this);
}

void FormWidgets::accessibilityActiveChanged(bool active) {
    if (active)
        nameLists();
}

void FormWidgets::nameLists() {
    if (listsNamed_)
        return;
    listsNamed_ = true;
    for (const forms::Control* c : lists_) {
        // On Linux a list's accessible name is its chosen entry, so a screen reader learns
        // which house and row it belongs to from a label related to it as its buddy.
        QWidget* list = widget(c->name);
        auto* caption = new QLabel(text(c->accessibleName), list->parentWidget());
        caption->setObjectName(text(c->name + "_naziv"));
        caption->setBuddy(list);
        caption->hide();
    }
}

QWidget* FormWidgets::widget(std::string_view name) const {
    const auto found = widgets_.find(name);
    // The form was checked before any window was built from it.
    if (found == widgets_.end())
        fault(forms::noControl(form_, name));
    return found->second;
}

void FormWidgets::fault(const std::string& line) {
    qFatal("DevarariDuri: %s", line.c_str());
}

} // namespace main_window
