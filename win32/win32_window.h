// The Win32 windows of the game: controls built from the form description, by name.
#pragma once

#include "forms.h"
#include "toolkit.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win32 {

// A picture value of the Win32 binding: copies of the shared pointer share the bitmap.
struct Win32Picture : puzzle::PictureData {
    explicit Win32Picture(HBITMAP b)
        : bitmap(b) {}
    ~Win32Picture() override { DeleteObject(bitmap); }
    Win32Picture(const Win32Picture&) = delete;
    Win32Picture& operator=(const Win32Picture&) = delete;
    HBITMAP bitmap;
};

// The picture a form's control shows when it opens, loaded from the program's resources.
puzzle::Picture assetPicture(std::optional<forms::Asset> asset);
// The resource id of the program's icon.
constexpr int iconResource() {
    return assets::info(assets::Asset::Icon).resourceId;
}
// The program's icon at the size the headers show it (forms::iconPixels).
puzzle::Picture iconPicture();

// A fault that keeps the game from going on, such as the problems of a form: shown in a message
// box to the player, who can only close it.
void showFault(std::string_view text);

// The shared code's UTF-8 texts as Windows' UTF-16, and back.
std::wstring wide(std::string_view text);
std::string utf8(std::wstring_view text);
// The text of a window: a label's caption, a button's.
std::wstring windowText(HWND control);

// Ends the program from its main window: hidden and disabled at once, destroyed once the
// message loop has ended.
void endProgram(HWND window);

// The window property holding a control's name as a global atom ("CMB_3_Pice").
inline constexpr wchar_t controlNameProperty[] = L"DevarariControlName";

// One reference to a global atom, given back when it goes. The global atom table is shared by
// everything on the desktop until logout, so every window gives back the names it added.
class GlobalAtom {
public:
    explicit GlobalAtom(const std::wstring& name)
        : atom_(GlobalAddAtomW(name.c_str())) {}
    ~GlobalAtom() {
        if (atom_)
            GlobalDeleteAtom(atom_);
    }
    GlobalAtom(GlobalAtom&& other) noexcept
        : atom_(std::exchange(other.atom_, ATOM(0))) {}
    GlobalAtom(const GlobalAtom&) = delete;
    GlobalAtom& operator=(const GlobalAtom&) = delete;
    GlobalAtom& operator=(GlobalAtom&&) = delete;
    ATOM get() const { return atom_; }

private:
    ATOM atom_;
};

// The controls of one window, created from its description.
class Controls {
public:
    // Creates every control of `form` in `window`, whose client area it sizes; `dpi` scales
    // the twips of the description to the screen.
    Controls(const forms::Form& form, HWND window, UINT dpi);
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    // Places the controls and sizes their fonts anew for `dpi`, as when the window moves to a
    // screen of another scale.
    void setDpi(UINT dpi);
    UINT dpi() const { return dpi_; }

    // The control of that name; every name the game uses was checked to exist, and a name the
    // window lacks all the same ends the program (forms::noControl).
    HWND handle(std::string_view name) const;
    const forms::Control* described(HWND control) const;
    // The name of the control with this command id (IDOK and IDCANCEL: the default and the
    // cancel button, where they are two), or "".
    std::string nameOf(int id) const;
    const forms::Form& form() const { return form_; }

    // Fills the frames that have a background colour of their own, behind their controls: the
    // window's WM_PAINT.
    void paintFrameBackgrounds(HDC dc) const;

    // Colours for WM_CTLCOLORSTATIC: the brush to paint a label's background with.
    HBRUSH labelColours(HWND label, HDC dc) const;

private:
    // Creates the window of control `c` with command id `id` (IDOK and IDCANCEL for the
    // default and the cancel button) and keeps it by name.
    void create(const forms::Control& c, int id);
    void addToolTip(HWND control, std::string_view text);
    int px(int twips) const;
    HFONT font(const forms::Font& f);
    // A list with an entry `shown` would cut is given the narrower face of `f`, smaller where
    // that still cuts one.
    void fitEntries(HWND list, HFONT shown, const forms::Font& f);

    const forms::Form& form_;
    HWND window_;
    UINT dpi_ = 96;
    std::vector<HWND> order_; // as created: the tab order, then the rest
    std::map<std::string, HWND, std::less<>> handles_;
    std::map<HWND, const forms::Control*> described_;
    std::map<std::string, HFONT, std::less<>> fonts_;
    HWND toolTips_ = nullptr;
    std::vector<GlobalAtom> names_; // the atoms of the controls' name properties
};

// Registers the window class of picture boxes and images (once).
void registerPictureClass(HINSTANCE instance);
// The picture a picture box or image shows.
puzzle::Picture picture(HWND box);
void setPicture(HWND box, puzzle::Picture picture);

// Loads `form` as a modal dialog over `owner`, at `owner`'s scale; returns once it is unloaded.
void showDialog(const forms::Form& form, HWND owner, const puzzle::Picture& mainIcon);

} // namespace win32
