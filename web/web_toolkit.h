// The browser binding of the toolkit operations the game logic calls.
#pragma once

#include "page.h"
#include "toolkit.h"

#include <map>
#include <string>

namespace web {

// A picture of the web binding: the file the page shows, and what a screen reader says of it.
struct WebPicture : puzzle::PictureData {
    WebPicture(std::string u, std::string n)
        : url(std::move(u))
        , name(std::move(n)) {}
    std::string url;
    std::string name;
};

class WebToolkit : public puzzle::Toolkit {
public:
    // `icon` is the main window's icon, which every form of the game shows.
    WebToolkit(const Page& page, puzzle::Picture icon);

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
    void unloadForm() override { unloaded_ = true; }
    void endProgram() override;

    bool unloaded() const { return unloaded_; }

private:
    const Page& page_;
    puzzle::Picture icon_;
    std::map<std::string, puzzle::Picture, std::less<>> pictures_;
    bool unloaded_ = false;
};

// Whether the program has ended: no event reaches it any more.
bool ended();

} // namespace web
