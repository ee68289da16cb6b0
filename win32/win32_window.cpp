// Win32 controls made from the form description: static labels, drop-down-list combo boxes,
// push buttons with tool tips, group boxes, lines, and a picture box class of our own.
#include "win32_window.h"

#include <commctrl.h>
#include <olectl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace win32 {

using forms::Kind;

std::wstring wide(std::string_view text) {
    if (text.empty())
        return {};
    std::wstring out(
        size_t(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()));
    return out;
}

std::string utf8(std::wstring_view text) {
    if (text.empty())
        return {};
    std::string out(size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr,
                                               0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()),
                        nullptr, nullptr);
    return out;
}

std::wstring windowText(HWND control) {
    std::wstring text(size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(control, text.data(), int(text.size()))));
    return text;
}

void endProgram(HWND window) {
    // The window goes at once and takes no more input; it is destroyed once the handler that
    // may have asked this has returned and the message loop has ended, not under its feet.
    ShowWindow(window, SW_HIDE);
    EnableWindow(window, FALSE);
    PostQuitMessage(0);
}

void showFault(std::string_view text) {
    MessageBoxW(nullptr, wide(text).c_str(), L"DevarariDuri", MB_OK | MB_ICONERROR);
}

namespace {

constexpr wchar_t pictureClass[] = L"DevarariPicture";

struct PictureState {
    puzzle::Picture picture;
    COLORREF background = 0;
    bool hasBackground = false;
    bool stretch = false;
    UINT dpi = 96; // a picture's own size is in pixels at 96 dots per inch
};

PictureState* stateOf(HWND box) {
    return reinterpret_cast<PictureState*>(GetWindowLongPtrW(box, GWLP_USERDATA));
}

LRESULT CALLBACK pictureProc(HWND box, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PictureState));
        break;
    case WM_NCDESTROY:
        delete stateOf(box);
        SetWindowLongPtrW(box, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(box, &ps);
        RECT client;
        GetClientRect(box, &client);
        const PictureState* state = stateOf(box);
        if (state->hasBackground) {
            HBRUSH brush = CreateSolidBrush(state->background);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
        }
        if (const auto* shown = dynamic_cast<const Win32Picture*>(state->picture.get())) {
            BITMAP info{};
            GetObjectW(shown->bitmap, sizeof info, &info);
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(source, shown->bitmap);
            // Whole pixels at any size: no blending when a picture is stretched.
            SetStretchBltMode(dc, COLORONCOLOR);
            if (state->stretch)
                StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth,
                           info.bmHeight, SRCCOPY);
            else
                StretchBlt(dc, 0, 0, MulDiv(info.bmWidth, int(state->dpi), 96),
                           MulDiv(info.bmHeight, int(state->dpi), 96), source, 0, 0, info.bmWidth,
                           info.bmHeight, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
        }
        EndPaint(box, &ps);
        return 0;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // A picture box that holds controls passes their notices to its window.
        return SendMessageW(GetAncestor(box, GA_ROOT), message, w, l);
    default:
        break;
    }
    return DefWindowProcW(box, message, w, l);
}

HBITMAP bitmapFromStream(const void* data, DWORD size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream)))
        return nullptr;
    IPicture* decoded = nullptr;
    HBITMAP copy = nullptr;
    if (SUCCEEDED(OleLoadPicture(stream, LONG(size), FALSE, IID_IPicture,
                                 reinterpret_cast<void**>(&decoded)))) {
        OLE_HANDLE handle = 0;
        decoded->get_Handle(&handle);
        copy = static_cast<HBITMAP>(CopyImage(reinterpret_cast<HANDLE>(UINT_PTR(handle)),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        decoded->Release();
    }
    stream->Release();
    return copy;
}

// A GIF or JPEG picture stored as raw data, decoded by OLE's picture loader.
HBITMAP loadEncoded(int id) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10)); // RCDATA
    if (!found)
        return nullptr;
    return bitmapFromStream(LockResource(LoadResource(instance, found)),
                            SizeofResource(instance, found));
}

HBITMAP loadBitmap(int id) {
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// The system colour of a role, or -1 for one of the fixed colours.
int systemColour(forms::Colour colour) {
    switch (colour) {
    case forms::Colour::Canvas:
        return COLOR_WINDOW;
    case forms::Colour::CanvasText:
        return COLOR_WINDOWTEXT;
    case forms::Colour::Black:
    case forms::Colour::White:
        return -1;
    case forms::Colour::Default:
        break;
    }
    return COLOR_BTNFACE;
}

COLORREF roleColour(forms::Colour colour) {
    if (const int system = systemColour(colour); system >= 0)
        return GetSysColor(system);
    return colour == forms::Colour::Black ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// A brush of the role's colour, which nobody deletes: the system's, or a stock one.
HBRUSH roleBrush(forms::Colour colour) {
    if (const int system = systemColour(colour); system >= 0)
        return GetSysColorBrush(system);
    return static_cast<HBRUSH>(
        GetStockObject(colour == forms::Colour::Black ? BLACK_BRUSH : WHITE_BRUSH));
}

// The width of a one-line text as a static control draws it in `font`: its advance, or more
// where the letters are drawn beyond it. Wine draws some letters wider than it measures them
// ("www.devarari.example" measures 111 pixels in 8.25-point Arial and is drawn in 115), so the
// text is drawn once off the screen and its ink looked for past the advance.
int drawnWidth(HFONT font, const std::wstring& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    int drawn = extent.cx;
    const int width = 2 * extent.cx + 16, height = extent.cy + 2;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    if (HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)) {
        HGDIOBJ oldBitmap = SelectObject(dc, canvas);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        // As the static control draws a label's text, from its left edge.
        DrawTextW(dc, text.c_str(), int(text.size()), &all,
                  DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX | DT_NOCLIP);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = drawn; x < width; ++x)
                if ((pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFFu) != 0xFFFFFFu)
                    drawn = x + 1;
        SelectObject(dc, oldBitmap);
        DeleteObject(canvas);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return drawn;
}

// The text of each of a list's entries.
std::vector<std::wstring> entriesOf(HWND list) {
    std::vector<std::wstring> entries(
        size_t(std::max<LRESULT>(0, SendMessageW(list, CB_GETCOUNT, 0, 0))));
    for (size_t i = 0; i < entries.size(); ++i) {
        std::wstring& entry = entries[i];
        entry.resize(
            size_t(std::max<LRESULT>(0, SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(i), 0))) + 1);
        entry.resize(
            size_t(std::max<LRESULT>(0, SendMessageW(list, CB_GETLBTEXT, WPARAM(i),
                                                     reinterpret_cast<LPARAM>(entry.data())))));
    }
    return entries;
}

// Whether every entry, as drawn in `font`, fits in `room` pixels.
bool entriesFit(const std::vector<std::wstring>& entries, HFONT font, int room) {
    return std::ranges::all_of(entries,
                               [&](const std::wstring& e) { return drawnWidth(font, e) <= room; });
}

// The pixels a closed list has for its chosen entry: its item rectangle less a pixel each side,
// where the box draws its focus rectangle, and a pixel inside that, as a screenshot of a chosen
// entry shows. The entry is drawn from there, and cut a pixel short of the drop button.
int entryRoom(HWND list) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(list, &info))
        return 0;
    return info.rcItem.right - info.rcItem.left - 4;
}

} // namespace

puzzle::Picture assetPicture(std::optional<forms::Asset> asset) {
    if (!asset)
        return {};
    const assets::AssetInfo& a = assets::info(*asset);
    HBITMAP bitmap = a.resource == assets::Resource::Bitmap    ? loadBitmap(a.resourceId)
                     : a.resource == assets::Resource::RawData ? loadEncoded(a.resourceId)
                                                               : nullptr;
    return bitmap ? std::make_shared<Win32Picture>(bitmap) : puzzle::Picture{};
}

puzzle::Picture iconPicture() {
    // Windows picks the image of that size with the most colours.
    const int size = forms::iconPixels();
    HICON icon = static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconResource()), IMAGE_ICON, size, size, 0));
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DestroyIcon(icon);
    return std::make_shared<Win32Picture>(bitmap);
}

void registerPictureClass(HINSTANCE instance) {
    WNDCLASSW c{};
    c.lpfnWndProc = pictureProc;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = pictureClass;
    RegisterClassW(&c);
}

puzzle::Picture picture(HWND box) {
    return stateOf(box)->picture;
}

void setPicture(HWND box, puzzle::Picture shown) {
    stateOf(box)->picture = std::move(shown);
    InvalidateRect(box, nullptr, FALSE);
}

namespace {

// The dialog manager tabs through the controls in their z-order, and a control created later
// lies under the earlier ones: the tab stops come first, in tab order, then the other
// controls, the later of the description over the earlier. A picture box that holds controls
// comes before them, and lets the dialog manager tab into them where it stands.
std::vector<const forms::Control*> creationOrder(const forms::Form& form) {
    std::vector<const forms::Control*> wanted = form.tabOrder();
    for (auto c = form.controls.rbegin(); c != form.controls.rend(); ++c)
        if (c->tabStop == 0)
            wanted.push_back(&*c);
    std::vector<const forms::Control*> order;
    auto place = [&](auto& self, const forms::Control* c) -> void {
        if (std::find(order.begin(), order.end(), c) != order.end())
            return;
        if (!c->parent.empty() && form.find(c->parent)->kind == Kind::PictureBox)
            self(self, form.find(c->parent));
        order.push_back(c);
    };
    for (const forms::Control* c : wanted)
        place(place, c);
    return order;
}

bool holdsTabStops(const forms::Form& form, const forms::Control& container) {
    return std::any_of(form.controls.begin(), form.controls.end(), [&](const forms::Control& c) {
        return c.parent == container.name && c.tabStop > 0;
    });
}

// The window class, style and command id a control of the description is created with.
struct Creation {
    const wchar_t* windowClass = L"STATIC";
    DWORD style = 0;
    int id = 0;
};

Creation creationOf(const forms::Control& c, int id) {
    Creation made;
    made.id = id;
    made.style = WS_CHILD | WS_CLIPSIBLINGS | (c.visible ? WS_VISIBLE : 0) |
                 (c.tabStop > 0 ? WS_TABSTOP : 0);
    switch (c.kind) {
    case Kind::Frame:
        // A captionless frame is an etched rectangle; a group box would leave room for a
        // caption above its border, which the nine-pixel rules have no height for.
        made.style |= SS_ETCHEDFRAME;
        break;
    case Kind::Label:
        made.style |= SS_NOPREFIX | (c.align == forms::Align::Centre ? SS_CENTER
                                     : c.fit == forms::Fit::Wrap     ? SS_LEFT
                                                                     : SS_LEFTNOWORDWRAP);
        break;
    case Kind::Image:
    case Kind::PictureBox:
        made.windowClass = pictureClass;
        made.style |= c.border ? WS_BORDER : 0;
        break;
    case Kind::List:
        made.windowClass = L"COMBOBOX";
        made.style |= CBS_DROPDOWNLIST | WS_VSCROLL;
        break;
    case Kind::Button:
        made.windowClass = L"BUTTON";
        made.style |= c.isDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // Enter and Esc reach the dialog manager as IDOK and IDCANCEL.
        if (c.isDefault())
            made.id = IDOK;
        else if (c.isCancel())
            made.id = IDCANCEL;
        break;
    case Kind::Line:
        made.style |= SS_BLACKRECT;
        break;
    }
    return made;
}

// What a new control shows before the game touches it: a list's entries, none chosen, and a
// picture's background and picture.
void fill(HWND control, const forms::Control& c) {
    if (c.kind == Kind::List) {
        for (std::string_view entry : puzzle::info(*c.entries).entries)
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(entry).c_str()));
        SendMessageW(control, CB_SETCURSEL, WPARAM(-1), 0);
    }
    if (c.kind == Kind::Image || c.kind == Kind::PictureBox) {
        PictureState* state = stateOf(control);
        state->stretch = c.stretch;
        state->hasBackground = c.background != forms::Colour::Default;
        state->background = roleColour(c.background);
        state->picture = assetPicture(c.picture);
    }
}

} // namespace

Controls::Controls(const forms::Form& form, HWND window, UINT dpi)
    : form_(form)
    , window_(window) {
    toolTips_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, 0, 0, 0, 0,
                                window, nullptr, GetModuleHandleW(nullptr), nullptr);
    int nextId = 100;
    for (const forms::Control* c : creationOrder(form))
        create(*c, nextId++);
    setDpi(dpi);
}

void Controls::create(const forms::Control& c, int id) {
    HWND parent = window_;
    if (!c.parent.empty() && form_.find(c.parent)->kind == Kind::PictureBox)
        parent = handle(c.parent); // a frame only frames: its controls belong to the window
    const Creation made = creationOf(c, id);
    const DWORD exStyle = holdsTabStops(form_, c) ? WS_EX_CONTROLPARENT : 0;
    HWND control = CreateWindowExW(exStyle, made.windowClass, wide(c.caption).c_str(), made.style,
                                   0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(made.id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (!control) // out of window handles: nothing can be shown
        FatalAppExitW(0, L"The game's window could not be created.");
    fill(control, c);
    if (!c.toolTip.empty())
        addToolTip(control, c.toolTip);
    // The control's name, for anything on the desktop that looks for it by name.
    const ATOM name = names_.emplace_back(wide(c.name)).get();
    SetPropW(control, controlNameProperty, reinterpret_cast<HANDLE>(UINT_PTR(name)));
    handles_.emplace(c.name, control);
    described_.emplace(control, &c);
    order_.push_back(control);
}

void Controls::addToolTip(HWND control, std::string_view text) {
    TOOLINFOW tip{};
    tip.cbSize = sizeof tip;
    tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tip.hwnd = window_;
    tip.uId = reinterpret_cast<UINT_PTR>(control);
    std::wstring shown = wide(text);
    tip.lpszText = shown.data();
    SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
}

int Controls::px(int twips) const {
    return forms::pixelsAt(twips, int(dpi_));
}

HFONT Controls::font(const forms::Font& f) {
    const std::string key =
        std::string(f.face) + std::to_string(f.centipoints) + (f.bold ? "b" : "");
    if (auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(f.centipoints, int(dpi_), 7200);
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    const std::wstring face = wide(f.face);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return fonts_[key] = CreateFontIndirectW(&lf);
}

void Controls::fitEntries(HWND list, HFONT shown, const forms::Font& f) {
    const int room = entryRoom(list);
    const std::vector<std::wstring> entries = entriesOf(list);
    const std::string_view narrow = forms::narrowFace(f.face);
    if (room <= 0 || narrow.empty() || entriesFit(entries, shown, room))
        return;
    // The narrower face at the list's size, and then half a point smaller at a time, but never
    // below the smallest size still read with ease.
    constexpr int smallest = 600, step = 50;
    int centipoints = f.centipoints;
    HFONT narrower = font(forms::Font{narrow, centipoints, f.bold});
    while (!entriesFit(entries, narrower, room) && centipoints - step >= smallest) {
        centipoints -= step;
        narrower = font(forms::Font{narrow, centipoints, f.bold});
    }
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(narrower), FALSE);
}

void Controls::setDpi(UINT dpi) {
    dpi_ = dpi;
    // The fonts of the old size stay until no control uses them.
    std::map<std::string, HFONT, std::less<>> oldFonts;
    oldFonts.swap(fonts_);
    for (HWND control : order_) {
        const forms::Control& c = *described_.at(control);
        int x = px(c.left), y = px(c.top), width = px(c.width), height = px(c.height);
        if (!c.parent.empty()) {
            const forms::Control& container = *form_.find(c.parent);
            if (container.kind != Kind::PictureBox) {
                x += px(container.left);
                y += px(container.top);
            }
        }
        if (c.kind == Kind::List)
            height *= 8; // room for the dropped-down entries
        if (c.kind == Kind::Line)
            height = 1;
        HFONT shown = font(c.font ? *c.font : form_.font);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(shown), FALSE);
        if (c.kind == Kind::Image || c.kind == Kind::PictureBox)
            stateOf(control)->dpi = dpi;
        if (c.kind == Kind::Label && (c.fit == forms::Fit::ToText || c.fit == forms::Fit::Widen)) {
            // A label the form wants whole takes the pixels its text lacks.
            width = forms::fittedWidth(c.fit, width, drawnWidth(shown, windowText(control)));
        }
        SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (c.kind == Kind::List)
            fitEntries(control, shown, c.font ? *c.font : form_.font);
    }
    for (auto& [key, old] : oldFonts)
        DeleteObject(old);
    InvalidateRect(window_, nullptr, TRUE);
}

Controls::~Controls() {
    // The controls go before the fonts they were drawn with, and their names after them:
    // the atoms are given back whether or not the controls are still there.
    for (auto& [name, control] : handles_)
        if (IsWindow(control))
            RemovePropW(control, controlNameProperty);
    for (auto& [name, control] : handles_)
        if (IsWindow(control))
            DestroyWindow(control);
    if (toolTips_)
        DestroyWindow(toolTips_);
    for (auto& [key, font] : fonts_)
        DeleteObject(font);
}

HWND Controls::handle(std::string_view name) const {
    // The form was checked for every name the game uses before a window was built from it.
    const auto found = handles_.find(name);
    if (found == handles_.end()) {
        showFault(forms::noControl(form_, name));
        ExitProcess(EXIT_FAILURE);
    }
    return found->second;
}

const forms::Control* Controls::described(HWND control) const {
    const auto found = described_.find(control);
    return found == described_.end() ? nullptr : found->second;
}

std::string Controls::nameOf(int id) const {
    for (const auto& [name, control] : handles_)
        if (GetDlgCtrlID(control) == id)
            return name;
    return {};
}

void Controls::paintFrameBackgrounds(HDC dc) const {
    for (const forms::Control& c : form_.controls) {
        if (c.kind != Kind::Frame || c.background == forms::Colour::Default || !c.parent.empty())
            continue;
        const RECT r{px(c.left), px(c.top), px(c.left + c.width), px(c.top + c.height)};
        FillRect(dc, &r, roleBrush(c.background));
    }
}

HBRUSH Controls::labelColours(HWND label, HDC dc) const {
    const forms::Control* c = described(label);
    if (!c)
        return roleBrush(forms::Colour::Default);
    if (c->foreground != forms::Colour::Default)
        SetTextColor(dc, roleColour(c->foreground));
    if (c->transparent) {
        // Over the header strip or panel that holds it.
        SetBkMode(dc, TRANSPARENT);
        const forms::Control* container = form_.find(c->parent);
        return roleBrush(container ? container->background : forms::Colour::Default);
    }
    SetBkColor(dc, roleColour(c->background));
    return roleBrush(c->background);
}

} // namespace win32
