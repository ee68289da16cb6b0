// Drives the real main window as a player would: keys, mouse clicks, and every modal box
// answered as it opens, with what it showed recorded.
#pragma once

#include "main_window.h"

#include <QComboBox>
#include <QMessageBox>
#include <QtTest>

#include <functional>
#include <memory>

namespace testing {

// What a message box showed, and the window as it stood behind it.
struct SeenMessage {
    QString text;
    QString title;
    bool informationIcon = false; // the style's information icon painted in the box
    int buttonCount = 0;
    Qt::TextFormat format = Qt::AutoText;
    QString checkCaption; // CMD_Provera while the box was open
    QStringList board;    // the 25 list texts while the box was open
};

class WindowFixture {
public:
    WindowFixture();

    main_window::MainWindow& window() { return *window_; }
    QWidget* w(std::string_view name) const { return window_->controls().widget(name); }
    template <typename T> T* get(std::string_view name) const {
        return window_->controls().get<T>(name);
    }

    // The 25 list texts, house by house and row by row.
    QStringList board() const;
    QString checkCaption() const;
    // The colour word whose picture a house box shows, "" for none.
    QString houseColour(int house) const;

    // Makes the main window the active one again, as a click on it would.
    void activate();
    // Gives `name` the focus as a click would.
    void focus(std::string_view name);
    // Chooses `text` in a list with the arrow keys, one pick per step.
    void pickByKeys(std::string_view list, const QString& text);
    // Opens a list's drop-down with the mouse and clicks `text` in it.
    void pickByMouse(std::string_view list, const QString& text);
    // Chooses the solution in all 25 lists.
    void fillSolution();
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Runs `action` and answers each message box that opens meanwhile with Enter.
    QList<SeenMessage> answering(const std::function<void()>& action);
    // Runs `action`; if the About dialog opens, `inside` runs while it is open.
    bool withAbout(const std::function<void()>& action,
                   const std::function<void(QDialog&)>& inside);

private:
    std::unique_ptr<main_window::MainWindow> window_;
};

} // namespace testing
