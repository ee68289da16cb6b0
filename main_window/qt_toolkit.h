// The Qt binding of the toolkit operations the game logic calls.
#pragma once

#include "form_widgets.h"
#include "toolkit.h"

namespace main_window {

class QtToolkit : public puzzle::Toolkit {
public:
    // `icon` is the main window's icon, which every form of the game shows.
    QtToolkit(QWidget* window, const FormWidgets& controls, puzzle::Picture icon);

    std::string listText(std::string_view list) const override;
    void setListText(std::string_view list, std::string_view text) override;
    std::string labelCaption(std::string_view label) const override;
    void setLabelCaption(std::string_view label, std::string_view caption) override;
    void setButtonCaption(std::string_view button, std::string_view caption) override;
    puzzle::Picture picture(std::string_view box) const override;
    void setPicture(std::string_view box, puzzle::Picture picture) override;
    void setImagePicture(std::string_view image, puzzle::Picture picture) override;
    puzzle::Picture formPicture() const override { return {}; }
    puzzle::Picture formIcon() const override { return icon_; }
    void showMessage(std::string_view text, std::string_view title) override;
    void showFormModally(std::string_view form) override;
    void unloadForm() override;
    void endProgram() override;

private:
    QWidget* window_;
    const FormWidgets& controls_;
    puzzle::Picture icon_;
};

// The text of a message as Qt shows it: each CR becomes a line break.
QString messageText(std::string_view text);

} // namespace main_window
