// Each toolkit operation on the Win32 control of the named control.
#include "win32_toolkit.h"

namespace win32 {

namespace {

std::string itemText(HWND list, int index) {
    std::wstring text(size_t(SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(index), 0)) + 1, L'\0');
    text.resize(size_t(
        SendMessageW(list, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()))));
    return utf8(text);
}

} // namespace

Win32Toolkit::Win32Toolkit(HWND window, const Controls& controls, puzzle::Picture icon)
    : window_(window)
    , controls_(controls)
    , icon_(std::move(icon)) {}

std::string Win32Toolkit::listText(std::string_view list) const {
    HWND combo = controls_.handle(list);
    const int chosen = int(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    return chosen < 0 ? std::string() : itemText(combo, chosen);
}

void Win32Toolkit::setListText(std::string_view list, std::string_view text) {
    // The combo box's own search ignores case; the game's words are compared exactly.
    HWND combo = controls_.handle(list);
    const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    // The game sets only the blank entry, which every list was checked to have.
    for (int i = 0; i < count; ++i) {
        if (itemText(combo, i) == text) {
            SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
            return;
        }
    }
}

std::string Win32Toolkit::labelCaption(std::string_view label) const {
    return utf8(windowText(controls_.handle(label)));
}

void Win32Toolkit::setLabelCaption(std::string_view label, std::string_view caption) {
    SetWindowTextW(controls_.handle(label), wide(caption).c_str());
}

void Win32Toolkit::setButtonCaption(std::string_view button, std::string_view caption) {
    SetWindowTextW(controls_.handle(button), wide(caption).c_str());
}

puzzle::Picture Win32Toolkit::picture(std::string_view box) const {
    return win32::picture(controls_.handle(box));
}

void Win32Toolkit::setPicture(std::string_view box, puzzle::Picture shown) {
    win32::setPicture(controls_.handle(box), std::move(shown));
}

void Win32Toolkit::setImagePicture(std::string_view image, puzzle::Picture shown) {
    win32::setPicture(controls_.handle(image), std::move(shown));
}

void Win32Toolkit::showMessage(std::string_view text, std::string_view title) {
    // A bare CR already breaks the line in a Windows message box.
    MessageBoxW(window_, wide(text).c_str(), wide(title).c_str(), MB_OK | MB_ICONINFORMATION);
}

void Win32Toolkit::showFormModally(std::string_view form) {
    if (const forms::Form* shown = forms::formNamed(form))
        showDialog(*shown, window_, icon_);
}

void Win32Toolkit::unloadForm() {
    // As by the close box: a dialog's loop ends, and it goes once no handler of it runs.
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

void Win32Toolkit::endProgram() {
    win32::endProgram(window_);
}

} // namespace win32
