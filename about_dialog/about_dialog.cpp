// Builds FRM_O from its description; OK, Enter, Esc and the close box all unload it.
#include "about_dialog.h"

#include "controls.h"

#include <QPushButton>
#include <QScreen>

namespace about_dialog {

AboutDialog::AboutDialog(QWidget* parent, puzzle::Picture mainIcon)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , controls_(forms::aboutForm(), this) {
    setWindowTitle(QString::fromStdString(forms::aboutForm().caption));
    setModal(true);
    // Enter presses the default button; Esc rejects, which closes the dialog just the same.
    if (QPushButton* ok = controls_.defaultButton())
        ok->setDefault(true);
    connect(controls_.get<QPushButton>("CMD_Ok"), &QPushButton::clicked, this,
            &AboutDialog::CMD_Ok_Click);
    Form_Load(mainIcon);
    controls_.widget(forms::aboutForm().tabOrder().front()->name)->setFocus();
}

void AboutDialog::Form_Load(const puzzle::Picture& mainIcon) {
    controls_.get<widgets::PictureBox>("IMG_Icon")->setPicture(mainIcon);
}

void AboutDialog::CMD_Ok_Click() {
    accept();
}

void AboutDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not over the main window.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace about_dialog
