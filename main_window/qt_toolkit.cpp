// Each toolkit operation on the Qt widget of the named control.
#include "qt_toolkit.h"

#include "controls.h"
#include "form_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace widgets {

namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

QString messageText(std::string_view text) {
    QString shown = qt(text);
    shown.replace('\r', '\n');
    return shown;
}

QtToolkit::QtToolkit(QWidget* window, const Controls& controls, puzzle::Picture icon)
    : window_(window)
    , controls_(controls)
    , icon_(std::move(icon)) {}

std::string QtToolkit::listText(std::string_view list) const {
    const auto* combo = controls_.control<QComboBox>(list);
    return combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
}

void QtToolkit::setListText(std::string_view list, std::string_view text) {
    auto* combo = controls_.control<QComboBox>(list);
    const int index = combo->findText(qt(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The game sets only the blank entry, which every list was checked to have.
    if (index >= 0)
        combo->setCurrentIndex(index);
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

void QtToolkit::showMessage(std::string_view text, std::string_view title, puzzle::MessageKind) {
    // The only kind the game asks for is the information icon.
    QMessageBox box(QMessageBox::Information, qt(title), messageText(text), QMessageBox::Ok,
                    window_);
    box.setTextFormat(Qt::PlainText);
    // Wide enough for the whole title in the title bar, which centres it in a bold face
    // between the window's icon and its buttons; where the toolkit draws the frame itself
    // (Wayland), the box is otherwise cut to its text.
    QFont titleFont = QGuiApplication::font();
    titleFont.setBold(true);
    constexpr int titleBarButtons = 90; // three buttons and their spacing, each side
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 2 * titleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0), grid->rowCount(), 0, 1,
                      grid->columnCount()); // the layout owns the spacer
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

} // namespace widgets
