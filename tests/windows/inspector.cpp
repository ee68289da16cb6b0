// Reads the running Windows game's state from the Windows side, through ordinary Win32 calls,
// for the tests under Wine. Usage:
//   inspector focus          the name of the control with the keyboard focus
//   inspector text NAME      the text of a control of the main window (a list: its choice)
//   inspector dropped NAME   "yes" while the drop-down of a list is open, else "no"
//   inspector message        the text of the open message box, CRs as "|"
//   inspector version EXE    the version block's fields, one "Name=value" a line
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t nameProperty[] = L"DevarariControlName";

std::wstring nameOf(HWND control) {
    wchar_t name[128] = L"";
    if (const ATOM atom = ATOM(UINT_PTR(GetPropW(control, nameProperty))))
        GlobalGetAtomNameW(atom, name, 128);
    return name;
}

HWND mainWindow() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t title[256] = L"";
            GetWindowTextW(window, title, 256);
            if (IsWindowVisible(window) &&
                std::wcsncmp(title, L"Trobekov test inteligencije (by ", 32) == 0) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND control(const std::wstring& name) {
    HWND found = nullptr;
    struct Search {
        const std::wstring* name;
        HWND* found;
    } search{&name, &found};
    EnumChildWindows(
        mainWindow(),
        [](HWND child, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            if (nameOf(child) == *s->name) {
                *s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return found;
}

std::wstring textOf(HWND window) {
    wchar_t text[4096] = L"";
    SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    return text;
}

void print(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c == L'\r' ? '|' : c == L'\n' ? '^' : char(c);
    std::printf("%s\n", out.c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"focus") {
        GUITHREADINFO info{sizeof info};
        GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow(), nullptr), &info);
        print(info.hwndFocus ? nameOf(info.hwndFocus) : L"(none)");
    } else if (command == L"text" && argc > 2) {
        HWND c = control(argv[2]);
        if (!c)
            return 1;
        print(textOf(c));
    } else if (command == L"dropped" && argc > 2) {
        HWND c = control(argv[2]);
        if (!c)
            return 1;
        print(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0) ? L"yes" : L"no");
    } else if (command == L"message") {
        HWND box = FindWindowW(L"#32770", L"Trbekov test inteligencije");
        if (!box)
            return 1;
        HWND text = GetDlgItem(box, 0xFFFF); // the message box's text
        print(text ? textOf(text) : L"");
    } else if (command == L"version" && argc > 2) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(argv[2], &ignored);
        std::string block(size, '\0');
        if (!size || !GetFileVersionInfoW(argv[2], 0, size, block.data()))
            return 1;
        struct Translation {
            WORD language, codePage;
        }* translation = nullptr;
        UINT length = 0;
        VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&translation), &length);
        if (translation)
            std::printf("Translation=%04X%04X\n", translation->language, translation->codePage);
        for (const wchar_t* field : {L"CompanyName", L"FileVersion", L"InternalName",
                                     L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
            wchar_t* value = nullptr;
            const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
            if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value),
                               &length))
                print(std::wstring(field) + L"=" + value);
        }
    } else {
        return 2;
    }
    return 0;
}
