// The native Windows game: each form as a Win32 window driven by the game's handlers, the
// dialog manager's keys, the change of scale between screens, and the message loops.
#include "catalogue.h"
#include "commands.h"
#include "game.h"
#include "language.h"
#include "win32_toolkit.h"
#include "win32_window.h"

#include <commctrl.h>
#include <ole2.h>

#include <cctype>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace win32;

constexpr wchar_t mainClass[] = L"DevarariMain";
constexpr wchar_t dialogClass[] = L"DevarariDialog";

// A window's size for a client area given in twips, its frame drawn at `dpi` too.
SIZE frameSize(const forms::Form& form, DWORD style, DWORD exStyle, UINT dpi) {
    RECT r{0, 0, forms::pixelsAt(form.clientWidth, int(dpi)),
           forms::pixelsAt(form.clientHeight, int(dpi))};
    AdjustWindowRectExForDpi(&r, style, FALSE, exStyle, dpi);
    return {r.right - r.left, r.bottom - r.top};
}

// What the dialog manager does for dialogs and not for other windows: remember the control
// with the focus when the window is deactivated (by a message box, say) and give it the focus
// back when the window is active again. Returns whether the message was handled.
bool keepFocus(HWND window, UINT message, WPARAM w, HWND& focused) {
    if (message == WM_ACTIVATE) {
        if (LOWORD(w) == WA_INACTIVE) {
            HWND now = GetFocus();
            if (now && IsChild(window, now))
                focused = now;
        } else if (focused && IsWindow(focused)) {
            SetFocus(focused);
        }
        return true;
    }
    if (message == WM_SETFOCUS && focused && IsWindow(focused)) {
        SetFocus(focused);
        return true;
    }
    return false;
}

// A form's window style and extended style.
struct Frame {
    DWORD style, exStyle;
};
Frame frameOf(forms::Window window) {
    switch (window) {
    case forms::Window::Main:
        return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0};
    case forms::Window::Dialog:
        return {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME};
    }
    return {WS_OVERLAPPED, 0};
}

// A form's window while it is open: its controls, the toolkit over them and the form's handlers.
// It is owned by whoever opened the window and outlives it.
struct FormWindow {
    FormWindow(const forms::Form& f, puzzle::Picture icon, UINT scale)
        : form(f)
        , mainIcon(std::move(icon))
        , dpi(scale) {}

    // WM_CREATE: the controls, the handlers and the load event.
    void load(HWND window) {
        controls.emplace(form, window, dpi);
        toolkit.emplace(window, *controls, mainIcon);
        handlers = puzzle::handlersOf(form.name, *toolkit);
        if (handlers)
            handlers->Form_Load();
        const auto order = form.tabOrder();
        if (!order.empty())
            SetFocus(controls->handle(order.front()->name));
    }

    // WM_COMMAND from a control, or from the dialog manager for Enter and Esc.
    void command(int id, int code, HWND control) {
        if (!handlers)
            return;
        const std::string name = controls->nameOf(id);
        const forms::Control* c = form.find(name);
        const bool dropped = control && c && c->kind == forms::Kind::List &&
                             SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0);
        if (const std::string handler =
                commandHandler(form, name, id, code, control != nullptr, dropped);
            !handler.empty())
            handlers->click(handler);
    }

    // WM_DPICHANGED: the controls at the new scale, the window where the desktop suggests.
    void rescale(HWND window, UINT newDpi, const RECT& suggested) {
        dpi = newDpi;
        controls->setDpi(newDpi);
        SetWindowPos(window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    const forms::Form& form;
    puzzle::Picture mainIcon;
    UINT dpi;
    std::optional<Controls> controls;
    std::optional<Win32Toolkit> toolkit;
    std::unique_ptr<puzzle::FormHandlers> handlers;
    HWND focused = nullptr;
    bool unloaded = false;
};

FormWindow* formOf(HWND window) {
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    FormWindow* form = formOf(window);
    if (!form)
        return DefWindowProcW(window, message, w, l);
    switch (message) {
    case WM_CREATE:
        form->load(window);
        return 0;
    case WM_COMMAND:
        if (form->controls)
            form->command(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l));
        return 0;
    case WM_CLOSE:
        // Unloading: a dialog's loop ends; the main window goes at once, and the program ends
        // once the handler that may have asked it has returned. Nothing is destroyed here,
        // under a handler's feet.
        if (form->form.window == forms::Window::Dialog)
            form->unloaded = true;
        else
            endProgram(window);
        return 0;
    case WM_DPICHANGED:
        if (form->controls)
            form->rescale(window, HIWORD(w), *reinterpret_cast<const RECT*>(l));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (form->controls)
            return reinterpret_cast<LRESULT>(
                form->controls->labelColours(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w)));
        break;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
        if (keepFocus(window, message, w, form->focused))
            return 0;
        break;
    case WM_PAINT: {
        // Frames with colours of their own, such as the header strip's white.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (form->controls)
            form->controls->paintFrameBackgrounds(dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_DESTROY:
        // The controls go with the window, while they are still there to give back their
        // names; the object stays with its owner.
        form->handlers.reset();
        form->toolkit.reset();
        form->controls.reset();
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (form->form.window == forms::Window::Main)
            PostQuitMessage(0); // however it went, the program ends with its main window
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

void registerClasses(HINSTANCE instance) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = formProc;
    c.hInstance = instance;
    c.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource()));
    c.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(iconResource()), IMAGE_ICON, 16, 16, 0));
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = mainClass;
    RegisterClassExW(&c);

    c.hIcon = nullptr; // a dialog has no icon of its own
    c.hIconSm = nullptr;
    c.lpszClassName = dialogClass;
    RegisterClassExW(&c);
    registerPictureClass(instance);
}

// Where a window of `form` at `dpi` stands: where it is, its client area at that scale inside
// the frame it has. The frame is measured rather than worked out, as Wine draws every frame at
// the system's scale and Windows at the window's screen's.
RECT placeAt(HWND window, const forms::Form& form, UINT dpi) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return {outer.left, outer.top,
            outer.right - client.right + forms::pixelsAt(form.clientWidth, int(dpi)),
            outer.bottom - client.bottom + forms::pixelsAt(form.clientHeight, int(dpi))};
}

// The window of `form` at `dpi`, centred on x, y (CW_USEDEFAULT: where the desktop puts it).
HWND createForm(FormWindow& form, HWND owner, int x, int y) {
    const Frame frame = frameOf(form.form.window);
    const SIZE size = frameSize(form.form, frame.style, frame.exStyle, form.dpi);
    const wchar_t* windowClass = form.form.window == forms::Window::Main ? mainClass : dialogClass;
    const bool centred = x != CW_USEDEFAULT;
    HWND window =
        CreateWindowExW(frame.exStyle, windowClass, wide(form.form.caption).c_str(), frame.style,
                        centred ? x - size.cx / 2 : x, centred ? y - size.cy / 2 : y, size.cx,
                        size.cy, owner, nullptr, GetModuleHandleW(nullptr), &form);
    if (!window)
        return nullptr;
    // The client area as described, whatever frame the window was given.
    RECT place = placeAt(window, form.form, form.dpi);
    if (centred)
        OffsetRect(&place, x - (place.left + place.right) / 2, y - (place.top + place.bottom) / 2);
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

UINT dpiOf(HWND window) {
    const FormWindow* form = formOf(window);
    return form ? form->dpi : GetDpiForSystem();
}

// A new main window at the scale of the screen it opened on. Until it has a place, where the
// desktop puts it, the screen is not known: the window is made at the system's scale, and laid
// out anew, as after a move to another screen, where its screen's differs.
void fitToScreen(FormWindow& form, HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    if (dpi && dpi != form.dpi && form.controls)
        form.rescale(window, dpi, placeAt(window, form.form, dpi));
}

// The languages the user has asked Windows to show itself in, most wanted first, as BCP 47
// names ("sr-Cyrl-RS", "en-US"); Windows puts its own fallback, the system's language, last.
std::vector<std::string> preferredLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
        return {};
    std::vector<std::string> languages;
    for (const wchar_t* name = names.c_str(); *name; name += std::wcslen(name) + 1)
        languages.push_back(utf8(name));
    return languages;
}

// The program's own copy of a language's catalogue, a resource named after it as the build
// names it: CATALOGUE_ and the language in capitals, "@" written "_" ("sr@latin":
// CATALOGUE_SR_LATIN).
std::string_view embeddedCatalogue(std::string_view language) {
    std::wstring name = L"CATALOGUE_";
    for (const char c : language)
        name += c == '@' ? L'_' : wchar_t(std::toupper(static_cast<unsigned char>(c)));
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(instance, name.c_str(), MAKEINTRESOURCEW(10)); // RCDATA
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    if (!loaded)
        return {};
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(instance, found)};
}

// The texts in the first of the user's languages the game has a catalogue for, or as
// described. A catalogue that cannot be read leaves the described texts, which every player
// can at least play in.
void chooseTexts() {
    const std::string language = puzzle::chooseLanguage(preferredLanguages());
    if (language.empty())
        return;
    if (auto catalogue = puzzle::Catalogue::fromMo(embeddedCatalogue(language)))
        puzzle::useLanguage(language, std::move(*catalogue));
}

// The letter a caption marks with "&" ("&&" is an "&" shown), or 0 where it marks none.
wchar_t markedLetter(const wchar_t* caption) {
    for (const wchar_t* at = caption; at[0] && at[1]; ++at) {
        if (at[0] == L'&' && at[1] != L'&')
            return at[1];
        if (at[0] == L'&')
            ++at;
    }
    return 0;
}

wchar_t upperCase(wchar_t letter) {
    return wchar_t(
        reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(UINT_PTR{letter}))));
}

struct AccessSearch {
    wchar_t typed; // in upper case
    wchar_t marked;
};

BOOL CALLBACK findMarked(HWND child, LPARAM data) {
    auto& search = *reinterpret_cast<AccessSearch*>(data);
    wchar_t caption[256];
    if (GetWindowTextW(child, caption, 256) <= 0)
        return TRUE;
    const wchar_t marked = markedLetter(caption);
    if (marked && upperCase(marked) == search.typed) {
        search.marked = marked;
        return FALSE;
    }
    return TRUE;
}

// Alt and a letter beyond ASCII, given to the dialog manager as the letter a caption of the
// window marks, in the case it is marked in. Wine's dialog manager folds case only in ASCII:
// Alt and "о" would leave "&О програму" unpressed. Windows' folds every letter and is given the
// one the player typed, in another case at most.
void matchAccessCase(HWND window, MSG& msg) {
    if (msg.message != WM_SYSCHAR || msg.wParam < 0x80 || msg.wParam > 0xFFFF)
        return;
    AccessSearch search{upperCase(wchar_t(msg.wParam)), 0};
    EnumChildWindows(window, findMarked, reinterpret_cast<LPARAM>(&search));
    if (search.marked)
        msg.wParam = search.marked;
}

} // namespace

namespace win32 {

void showDialog(const forms::Form& shown, HWND owner, const puzzle::Picture& mainIcon) {
    // Centred on the work area, at the scale of the window that opens it.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    FormWindow dialog(shown, mainIcon, dpiOf(owner));
    HWND window =
        createForm(dialog, owner, (work.left + work.right) / 2, (work.top + work.bottom) / 2);
    EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    MSG msg{};
    bool quit = false;
    while (!dialog.unloaded) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            quit = true; // for the main loop, which ends the program
            break;
        }
        matchAccessCase(window, msg);
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
    DestroyWindow(window);
    if (quit)
        PostQuitMessage(int(msg.wParam));
}

} // namespace win32

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    chooseTexts(); // before any text of the game is made
    // The description of both windows, checked before either is built.
    if (const std::string problems = forms::startupProblems(); !problems.empty()) {
        showFault(problems);
        return 1;
    }

    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    OleInitialize(nullptr);
    registerClasses(instance);

    FormWindow main(forms::mainForm(), iconPicture(), GetDpiForSystem());
    HWND window = createForm(main, nullptr, CW_USEDEFAULT, CW_USEDEFAULT);
    fitToScreen(main, window);
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The dialog manager gives the window Tab, Enter, Esc and the access keys.
        matchAccessCase(window, msg);
        if (!IsWindow(window) || !IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Ended by CMD_Izlaz, the window is still there: torn down now that no handler runs.
    if (IsWindow(window))
        DestroyWindow(window);
    OleUninitialize();
    return 0;
}
