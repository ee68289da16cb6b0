// Each toolkit operation on the Qt widget of the named control.
#include "qt_toolkit.h"

#include "form_window.h"
#include "language.h"
#include "widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace main_window {

namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The width a window needs to show its whole title where the toolkit draws the frame itself
// (Wayland): the title bar centres the title, in a bold face, between the window's icon and its
// buttons, and cuts it where they begin.
int titleBarWidth(const QString& title) {
    // Three buttons and their spacing, at each side: the decoration's own measure, which Qt
    // does not make known.
    constexpr int titleBarButtons = 90;
    QFont titleFont = QGuiApplication::font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title) + 2 * titleBarButtons;
}

// A message box no narrower than its title needs. QMessageBox fixes its size to its text and
// buttons each time it lays itself out: when it is shown, and at each layout request after.
// Each time, this box widens itself to the title bar's width (and the layout's margins, around
// it as around the text), through the widget's public size alone.
class TitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            widen();
        return handled;
    }

private:
    void widen() {
        const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
        const int needed = titleBarWidth(windowTitle()) + margins.left() + margins.right();
        if (width() < needed)
            setFixedWidth(needed);
    }
};

} // namespace

QString messageText(std::string_view text) {
    QString shown = qt(text);
    shown.replace('\r', '\n');
    return shown;
}

QtToolkit::QtToolkit(QWidget* window, const FormWidgets& controls, puzzle::Picture icon)
    : window_(window)
    , controls_(controls)
    , icon_(std::move(icon)) {}

std::string QtToolkit::listText(std::string_view list) const {
    const auto* combo = controls_.control<QComboBox>(list);
    return combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
}

void QtToolkit::setListText(std::string_view list, std::string_view text) {
    auto* combo = controls_.control<DropDownList>(list);
    const int index = combo->findText(qt(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The game sets only the blank entry, which every list was checked to have.
    if (index >= 0)
        combo->choose(index);
}

std::string QtToolkit::labelCaption(std::string_view label) const {
    return controls_.control<QLabel>(label)->text().toStdString();
}

void QtToolkit::setLabelCaption(std::string_view label, std::string_view caption) {
    controls_.control<QLabel>(label)->setText(qt(caption));
}

void QtToolkit::setButtonCaption(std::string_view button, std::string_view caption) {
    controls_.control<QPushButton>(button)->setText(qt(caption));
}

puzzle::Picture QtToolkit::picture(std::string_view box) const {
    return controls_.control<PictureBox>(box)->picture();
}

void QtToolkit::setPicture(std::string_view box, puzzle::Picture picture) {
    controls_.control<PictureBox>(box)->setPicture(std::move(picture));
}

void QtToolkit::setImagePicture(std::string_view image, puzzle::Picture picture) {
    controls_.control<PictureBox>(image)->setPicture(std::move(picture));
}

void QtToolkit::showMessage(std::string_view text, std::string_view title) {
    TitledMessageBox box(QMessageBox::Information, qt(title), messageText(text), QMessageBox::Ok,
                         window_);
    box.setTextFormat(Qt::PlainText);
    // Qt's own word for the button is English; the game's catalogue has it in the language shown.
    box.button(QMessageBox::Ok)->setText(qt(puzzle::tr("OK")));
    box.exec();
}

void QtToolkit::showFormModally(std::string_view form) {
    const forms::Form* shown = forms::formNamed(form);
    if (!shown)
        return; // the game opens only forms it has
    // Loaded afresh for each showing, released when it closes.
    FormDialog dialog(*shown, window_, icon_);
    dialog.exec();
}

void QtToolkit::unloadForm() {
    // A dialog closes as by its close box, which ends its exec().
    window_->close();
}

void QtToolkit::endProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace main_window
