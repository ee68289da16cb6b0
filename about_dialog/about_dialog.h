// FRM_O, the modal About dialog: the program's name, version and the maker's notices.
#pragma once

#include "form_builder.h"
#include "toolkit.h"

#include <QDialog>

namespace about_dialog {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // `mainIcon` is the main window's icon, which the dialog shows in place of one of its own.
    AboutDialog(QWidget* parent, puzzle::Picture mainIcon);

    const widgets::Controls& controls() const { return controls_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load(const puzzle::Picture& mainIcon);
    void CMD_Ok_Click();

    widgets::Controls controls_;
};

} // namespace about_dialog
