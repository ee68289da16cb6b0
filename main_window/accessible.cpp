// Accessible interfaces of DropDownList, PictureBox and Notice, made by a factory Qt asks first.
#include "accessible.h"

#include "widgets.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace main_window {

namespace {

// A drop-down list. On Linux a list's name is its chosen entry, as in Qt's own lists, and its
// label (a buddy) names the list. The entry is its text too, which a screen reader reads as
// the list's value when the list takes the focus; the entries are its one child, the list of
// the drop-down.
class ListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ListAccessible(DropDownList* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name || kind == QAccessible::Value)
            return chosen();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The text: the chosen entry, read only.
    QString text(int start, int end) const override { return chosen().mid(start, end - start); }
    int characterCount() const override { return int(chosen().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    DropDownList* list() const { return static_cast<DropDownList*>(widget()); }
    QString chosen() const {
        return list()->currentIndex() < 0 ? QString() : list()->currentText();
    }
};

// A picture box: an image where it shows a picture, a panel where it holds controls. A frame
// would be taken for a window of its own, and the dialog it lies in would go unsaid.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureBox* box)
        : QAccessibleWidget(box) {}

    QAccessible::Role role() const override {
        return static_cast<PictureBox*>(widget())->holdsControls() ? QAccessible::Pane
                                                                   : QAccessible::Graphic;
    }
};

QAccessibleInterface* gameWidget(const QString& className, QObject* object) {
    if (className == QLatin1String(DropDownList::staticMetaObject.className()))
        return new ListAccessible(static_cast<DropDownList*>(object));
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new PictureAccessible(static_cast<PictureBox*>(object));
    if (className == QLatin1String(Notice::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Notice*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(gameWidget);
        return true;
    }();
    (void)installed;
}

} // namespace main_window
