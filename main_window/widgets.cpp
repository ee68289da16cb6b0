// Painting and metrics of the game's own widgets.
#include "widgets.h"

#include "forms.h"
#include "language.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QItemSelectionModel>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QWheelEvent>

namespace main_window {

puzzle::Picture makePicture(const QPixmap& pixmap, const QString& name) {
    return std::make_shared<QtPicture>(pixmap, name);
}

PictureBox::PictureBox(QWidget* parent)
    : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
}

void PictureBox::setPicture(puzzle::Picture picture) {
    picture_ = std::move(picture);
    if (!announcedName_.isEmpty()) {
        const auto* shown = dynamic_cast<const QtPicture*>(picture_.get());
        setAccessibleName(
            announcedName_ + ": " +
            (shown ? shown->name : QString::fromStdString(puzzle::tr(forms::noPictureName))));
    }
    update();
}

void PictureBox::announcePicture(const QString& name) {
    announcedName_ = name;
    setPicture(picture_);
}

void PictureBox::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureBox::setBackground(const QColor& colour) {
    background_ = colour;
    update();
}

void PictureBox::setBorder(bool border) {
    setFrameStyle(border ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    if (contents_)
        contents_->setGeometry(contentsRect());
}

QWidget* PictureBox::contents() {
    // Made for the few boxes that hold controls, not for every picture.
    if (!contents_) {
        contents_ = new QWidget(this);
        contents_->setGeometry(contentsRect());
        contents_->show();
    }
    return contents_;
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (contents_)
        contents_->setGeometry(contentsRect());
}

void PictureBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect inside = contentsRect();
        if (background_.isValid())
            painter.fillRect(inside, background_);
        if (const auto* picture = dynamic_cast<const QtPicture*>(picture_.get())) {
            // No smoothing: at any scale factor each picture pixel stays a block of one colour.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.setClipRect(inside);
            if (stretch_)
                painter.drawPixmap(inside, picture->pixmap);
            else
                painter.drawPixmap(
                    QRectF(inside.topLeft(), picture->pixmap.deviceIndependentSize()),
                    picture->pixmap, QRectF(picture->pixmap.rect()));
        }
    }
    QFrame::paintEvent(event);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), palette().color(QPalette::Text));
}

bool Button::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // Like the lists of the desktop the game was made for: the wheel turns only a list that
    // has the focus, and a click on the list gives it the focus.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, &DropDownList::picked);
    connect(this, &QComboBox::currentIndexChanged, this, &DropDownList::announce);
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DropDownList::pickedInView);
}

void DropDownList::choose(int index) {
    choosing_ = true;
    setCurrentIndex(index);
    choosing_ = false;
}

void DropDownList::announce(int index) {
    // Only the player's pick, in the list they are on: the game sets lists, the one with the
    // focus included, and a restart sets all 25 at once.
    if (index < 0 || choosing_ || !hasFocus() || view()->isVisible() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(view(), QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void DropDownList::pickedInView() {
    // An entry of the closed drop-down selected through its accessible action: a pick as the
    // player's. The open drop-down's selection is the list's own business until it closes.
    if (view()->isVisible())
        return;
    const QModelIndexList rows = view()->selectionModel()->selectedRows();
    if (rows.size() != 1 || rows.front().row() == currentIndex())
        return;
    setCurrentIndex(rows.front().row());
    emit activated(currentIndex());
}

void DropDownList::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore(); // on to the window under the list
        return;
    }
    QComboBox::wheelEvent(event);
}

void DropDownList::showPopup() {
    if (!watchingPopup_) {
        view()->installEventFilter(this);
        watchingPopup_ = true;
    }
    closingKey_ = 0;
    QComboBox::showPopup();
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (const int key = static_cast<QKeyEvent*>(event)->key();
                key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                closingKey_ = key;
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == closingKey_)
                closingKey_ = 0;
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void DropDownList::keyPressEvent(QKeyEvent* event) {
    // Until the key is let go, wherever its release goes.
    if (closingKey_ != 0 && event->key() == closingKey_) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DropDownList::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == closingKey_)
        closingKey_ = 0;
    QComboBox::keyReleaseEvent(event);
}

void DropDownList::focusOutEvent(QFocusEvent* event) {
    closingKey_ = 0;
    QComboBox::focusOutEvent(event);
}

Notice::Notice(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Notice::say(const QString& words) {
    if (!QAccessible::isActive())
        return;
    // A notification is spoken as it is shown: hidden first, so that it comes up afresh.
    hide();
    setAccessibleName(words);
    show();
}

GameStyle::GameStyle()
    : QProxyStyle(QStyleFactory::create("Fusion")) {}

QRect GameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl part, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        const QRect r = option->rect;
        switch (part) {
        case SC_ComboBoxArrow:
            return visualRect(
                option->direction, r,
                QRect(r.right() - arrowWidth, r.top() + 1, arrowWidth, r.height() - 2));
        case SC_ComboBoxEditField:
            return visualRect(
                option->direction, r,
                QRect(r.left() + 1, r.top() + 1, r.width() - arrowWidth - 2, r.height() - 2));
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

int GameStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    // Message box buttons carry no icon, as on the desktop the game was made for. Each box
    // would otherwise load its buttons' icons afresh, and the pixmap cache would keep them.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace main_window
