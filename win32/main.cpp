// The native Windows game: FRM_Main and FRM_O as Win32 windows, the dialog manager's keys,
// and the message loop.
#include "game.h"
#include "win32_toolkit.h"
#include "win32_window.h"

#include <commctrl.h>
#include <ole2.h>

#include <memory>
#include <optional>

namespace {

using namespace win32;

constexpr wchar_t mainClass[] = L"DevarariMain";
constexpr wchar_t aboutClass[] = L"DevarariAbout";

UINT screenDpi() {
    HDC screen = GetDC(nullptr);
    const UINT dpi = UINT(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return dpi;
}

// A window's size for a client area given in twips.
SIZE frameSize(const forms::Form& form, DWORD style, DWORD exStyle, UINT dpi) {
    RECT r{0, 0, MulDiv(form.clientWidth, int(dpi), 1440),
           MulDiv(form.clientHeight, int(dpi), 1440)};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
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

// FRM_Main: its controls, the game's binding to them and the game.
struct MainWindow {
    explicit MainWindow(HWND window)
        : controls(forms::mainForm(), window, screenDpi())
        , toolkit(window, controls)
        , game(toolkit) {}
    Controls controls;
    Win32Toolkit toolkit;
    puzzle::Game game;
    HWND focused = nullptr;
};

MainWindow* mainOf(HWND window) {
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    MainWindow* main = mainOf(window);
    switch (message) {
    case WM_CREATE: {
        auto* created = new MainWindow(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        created->game.Form_Load();
        SetFocus(created->controls.handle(forms::mainForm().tabOrder().front()->name));
        return 0;
    }
    case WM_COMMAND: {
        if (!main)
            break;
        const int id = LOWORD(w), code = HIWORD(w);
        const std::string name = main->controls.nameOf(id);
        HWND control = reinterpret_cast<HWND>(l);
        if (name.rfind("CMB_", 0) == 0) {
            // A pick: chosen in the open drop-down, or stepped to with the list closed.
            if (code == CBN_SELENDOK ||
                (code == CBN_SELCHANGE && !SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)))
                main->game.click(name);
        } else if (!name.empty() && (code == BN_CLICKED || l == 0)) {
            main->game.click(name);
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        if (main)
            return reinterpret_cast<LRESULT>(
                main->controls.labelColours(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w)));
        break;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
        if (main && keepFocus(window, message, w, main->focused))
            return 0;
        break;
    case WM_PAINT: {
        // Frames with colours of their own, such as the header strip's white.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (main)
            main->controls.paintFrameBackgrounds(dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_DESTROY:
        delete main;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

// FRM_O while it is open.
struct AboutWindow {
    std::optional<Controls> controls;
    bool closed = false;
    HWND focused = nullptr;
};

LRESULT CALLBACK aboutProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* about = reinterpret_cast<AboutWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
        // OK is the default and the cancel button: Enter, Esc and a click all close.
        if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)
            about->closed = true;
        return 0;
    case WM_CLOSE:
        about->closed = true;
        return 0;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
        if (about && keepFocus(window, message, w, about->focused))
            return 0;
        break;
    case WM_CTLCOLORSTATIC:
        if (about && about->controls)
            return reinterpret_cast<LRESULT>(
                about->controls->labelColours(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w)));
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

void registerClasses(HINSTANCE instance) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = mainProc;
    c.hInstance = instance;
    c.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource()));
    c.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(iconResource()), IMAGE_ICON, 16, 16, 0));
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = mainClass;
    RegisterClassExW(&c);

    c.lpfnWndProc = aboutProc;
    c.hIcon = nullptr; // the dialog has no icon of its own
    c.hIconSm = nullptr;
    c.lpszClassName = aboutClass;
    RegisterClassExW(&c);
    registerPictureClass(instance);
}

} // namespace

namespace win32 {

void showAbout(HWND owner, const puzzle::Picture& mainIcon) {
    const forms::Form& form = forms::aboutForm();
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    const UINT dpi = screenDpi();
    const SIZE size = frameSize(form, style, exStyle, dpi);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    AboutWindow about;
    HWND window = CreateWindowExW(exStyle, aboutClass, wide(form.caption).c_str(), style,
                                  work.left + (work.right - work.left - size.cx) / 2,
                                  work.top + (work.bottom - work.top - size.cy) / 2, size.cx,
                                  size.cy, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&about));
    about.controls.emplace(form, window, dpi);
    setPicture(about.controls->handle("IMG_Icon"), mainIcon); // Form_Load
    EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetFocus(about.controls->handle("CMD_Ok"));
    MSG msg{};
    bool quit = false;
    while (!about.closed) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            quit = true; // for the main loop, which ends the program
            break;
        }
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
    about.controls.reset();
    DestroyWindow(window);
    if (quit)
        PostQuitMessage(int(msg.wParam));
}

} // namespace win32

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // The description of both windows, checked before either is built.
    std::string problems;
    for (const forms::Form* form : {&forms::mainForm(), &forms::aboutForm()})
        for (const std::string& problem : forms::problems(*form))
            problems += problem + "\n";
    if (!problems.empty()) {
        MessageBoxW(nullptr, wide(problems).c_str(), L"DevarariDuri", MB_OK | MB_ICONERROR);
        return 1;
    }

    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    OleInitialize(nullptr);
    registerClasses(instance);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const SIZE size = frameSize(forms::mainForm(), style, 0, screenDpi());
    HWND window =
        CreateWindowExW(0, mainClass, wide(forms::mainForm().caption).c_str(), style, CW_USEDEFAULT,
                        CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The dialog manager gives the window Tab, Enter, Esc and the access keys.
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
