// The Qt widgets behind the form description's kinds of control, and the game's widget style.
#pragma once

#include "toolkit.h"

#include <QComboBox>
#include <QFrame>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QWidget>

namespace main_window {

// A picture value of the Qt binding: copies of the shared pointer share the pixmap.
struct QtPicture : puzzle::PictureData {
    QtPicture(QPixmap p, QString n)
        : pixmap(std::move(p))
        , name(std::move(n)) {}
    QPixmap pixmap;
    QString name; // what a screen reader says of it, such as the colour of a house
};

puzzle::Picture makePicture(const QPixmap& pixmap, const QString& name = {});

// A picture box or an image: an optional background colour and a picture drawn at its own
// size from the top-left corner, or scaled to the whole control where it stretches. Pixels are
// never smoothed, so a scaled picture keeps whole-pixel edges. A bordered box keeps its
// children inside its border.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

    void setPicture(puzzle::Picture picture);
    const puzzle::Picture& picture() const { return picture_; }
    void setStretch(bool stretch);
    void setBackground(const QColor& colour);
    void setBorder(bool border);
    // The box's accessible name becomes "<name>: <name of the picture shown>".
    void announcePicture(const QString& name);
    // Where children go: the area inside the border.
    QWidget* contents();
    bool holdsControls() const { return contents_ != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    puzzle::Picture picture_;
    bool stretch_ = false;
    QColor background_;
    QWidget* contents_ = nullptr;
    QString announcedName_;
};

// A one-pixel horizontal line in the window-text colour.
class Line : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button; "&" in its caption marks the access key, which presses it at once, as the
// desktop the game was made for does, rather than after a click's animation.
class Button : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override;
};

// A drop-down list of fixed entries. `picked` is its click event: the player chose an entry by
// mouse or keyboard, or through the accessibility interfaces (an entry's toggle action), the one
// already chosen included; setting it from code raises nothing. A pick in the closed list is
// told to a screen reader as the entry it went to, as an open drop-down tells it.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent);
    void showPopup() override;
    // Chooses an entry from code, as the game does: no pick is raised, nor told to a screen
    // reader as one, even in the list that has the focus.
    void choose(int index);

signals:
    void picked();

protected:
    // The wheel steps through the entries only of a list that has the focus; over any other
    // list it scrolls whatever lies under it, as a player scrolling past expects.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void announce(int index);
    void pickedInView();

    // Enter or Esc that closed the open drop-down, until it is let go. Where the window system
    // keeps the keyboard on the window rather than the drop-down (Wayland), the same key press
    // comes back to the list once the drop-down is gone, and must not go on to the window's
    // check or restart.
    int closingKey_ = 0;
    bool watchingPopup_ = false;
    bool choosing_ = false; // within choose()
};

// Words for a screen reader alone, for what a key did that nothing with the focus says: a
// notification with no size and nothing drawn, which a screen reader speaks as it comes up. It
// never takes the focus nor a click.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);
    // Says `words` where a screen reader listens, each time, the same words again included.
    void say(const QString& words);
};

// Fusion with drop-down metrics narrow enough that every entry reads whole in a 73-pixel list.
class GameStyle : public QProxyStyle {
    Q_OBJECT
public:
    GameStyle();
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    // The width of the arrow area at the right of a drop-down list.
    static constexpr int arrowWidth = 12;
};

} // namespace main_window
