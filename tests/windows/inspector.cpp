// Reads the running Windows game's state from the Windows side, through ordinary Win32 calls,
// for the tests under Wine. The main window is the one whose title starts with the text in the
// environment variable DEVARARI_MAIN_TITLE. Usage:
//   inspector focus          the name of the control with the keyboard focus
//   inspector text NAME      the text of a control of the main window (a list: its choice)
//   inspector dropped NAME   "yes" while the drop-down of a list is open, else "no"
//   inspector message TITLE  the text of the open message box of that title, CRs as "|"
//   inspector box-title      the title of the open message box the main window owns
//   inspector message-icon TITLE  "information" where the open message box of that title shows
//                            the system's information icon on the screen, else what it shows
//   inspector version EXE    the version block: "Translation=LLLLCCCC", the fixed "FILEVERSION
//                            a,b,c,d" and "PRODUCTVERSION a,b,c,d", then the strings of the
//                            table the translation names, one "Name=value" a line
//   inspector client TITLE   "width height" of the client area of the window of that title
//                            ("main": the main window)
//   inspector place NAME     "left top width height" of a main window's control, in its client
//   inspector on-screen NAME  "left top width height" of a main window's control on the screen
//   inspector shortcut LNK   the target of a shortcut file, then its icon as "PATH,INDEX"
//   inspector rescale FROM TO  sends the main window, laid out for FROM dots per inch,
//                            WM_DPICHANGED for TO, with the rectangle Windows would suggest, as
//                            on moving to another screen
//   inspector dpi            the DPI of the screen the main window is on
//   inspector names TITLE    the names of the controls of the window of that title ("main": the
//                            main window), one a line
//   inspector labels TITLE   "NAME left top width height" on the screen of every shown label
//                            with a text, of the window of that title ("main": the main window)
//   inspector lists          "NAME left top width height ENTRIES" on the screen of every list of
//                            the main window, ENTRIES its number of entries
//   inspector choose INDEX   every list of the main window shows its entry INDEX (-1: none),
//                            as CB_SETCURSEL sets it, which tells the game nothing
//   inspector atoms          every string atom of the global atom table, one "REFERENCES NAME"
//                            a line
//   inspector memory         the private memory of the main window's process, in bytes
//   inspector accessible TITLE  what the accessibility interfaces (oleacc's IAccessible, as a
//                            screen reader reads a window) tell of the client area of the window
//                            of that title, and of its children and theirs: a line each,
//                            "NAME<tab>ROLE", and " = VALUE" where it has a value, a child's
//                            lines indented by two spaces; CRs as "|"
#include <windows.h>

#define PSAPI_VERSION 2 // GetProcessMemoryInfo from kernel32
#include <objbase.h>
#include <objidl.h>
#include <oleacc.h>
#include <psapi.h>
#include <shellscalingapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t nameProperty[] = L"DevarariControlName";

std::wstring nameOf(HWND control) {
    wchar_t name[128] = L"";
    if (const ATOM atom = ATOM(UINT_PTR(GetPropW(control, nameProperty))))
        GlobalGetAtomNameW(atom, name, 128);
    return name;
}

HWND mainWindow() {
    static const wchar_t* const start = _wgetenv(L"DEVARARI_MAIN_TITLE");
    struct Search {
        std::wstring start;
        HWND found = nullptr;
    } search{start ? start : L""};
    if (search.start.empty()) {
        std::fprintf(stderr, "DEVARARI_MAIN_TITLE is not set\n");
        return nullptr;
    }
    EnumWindows(
        [](HWND window, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            wchar_t title[256] = L"";
            GetWindowTextW(window, title, 256);
            if (IsWindowVisible(window) && std::wstring_view(title).starts_with(s->start)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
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

// A text on a line of its own in UTF-8, whatever the console's code page, CRs as "|" and line
// feeds as "^".
void print(const std::wstring& text) {
    std::wstring shown;
    for (wchar_t c : text)
        shown += c == L'\r' ? L'|' : c == L'\n' ? L'^' : c;
    std::string out(size_t(WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), nullptr,
                                               0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), out.data(), int(out.size()),
                        nullptr, nullptr);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
}

// A 32-bit top-down picture of w x h pixels, a device context drawing into it, and its pixels.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    const DWORD* pixels = nullptr;
    Canvas(int w, int h) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous = SelectObject(dc, bitmap);
        pixels = static_cast<const DWORD*>(bits);
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// What the icon control of a message box shows on the screen: "information" where every pixel
// that the system's information icon covers wholly (the same drawn on black and on white) is
// on the screen as the icon draws it at the control's size; else how many differ.
std::wstring messageIcon(HWND box) {
    HWND icon = nullptr;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM l) -> BOOL {
            wchar_t kind[16] = L"";
            GetClassNameW(child, kind, 16);
            if (_wcsicmp(kind, L"Static") == 0 && IsWindowVisible(child) &&
                (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                *reinterpret_cast<HWND*>(l) = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&icon));
    if (!icon)
        return L"no icon";
    RECT r{};
    GetWindowRect(icon, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    Canvas screen(w, h), onBlack(w, h), onWhite(w, h);
    HDC desktop = GetDC(nullptr);
    BitBlt(screen.dc, 0, 0, w, h, desktop, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, desktop);
    HICON information = LoadIconW(nullptr, IDI_INFORMATION);
    const RECT all{0, 0, w, h};
    FillRect(onBlack.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(onWhite.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(onBlack.dc, 0, 0, information, w, h, 0, nullptr, DI_NORMAL);
    DrawIconEx(onWhite.dc, 0, 0, information, w, h, 0, nullptr, DI_NORMAL);
    GdiFlush();
    int covered = 0, differ = 0;
    for (int i = 0; i < w * h; ++i) {
        const DWORD drawn = onBlack.pixels[i] & 0xFFFFFF;
        if (drawn != (onWhite.pixels[i] & 0xFFFFFF))
            continue; // the icon is not opaque here: the ground shows through
        ++covered;
        differ += (screen.pixels[i] & 0xFFFFFF) != drawn;
    }
    if (covered == 0)
        return L"an empty icon";
    if (differ == 0)
        return L"information";
    return L"another icon: " + std::to_wstring(differ) + L" of " + std::to_wstring(covered) +
           L" pixels differ";
}

void printSize(const RECT& r) {
    std::printf("%ld %ld\n", long(r.right - r.left), long(r.bottom - r.top));
}

// What Windows suggests with WM_DPICHANGED: the window at the same place, its client area scaled
// from the DPI it has to the new one, and the frame around it.
RECT suggestedRect(HWND window, UINT from, UINT to) {
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    const int borderX = (frame.right - frame.left) - client.right;
    const int borderY = (frame.bottom - frame.top) - client.bottom;
    return {frame.left, frame.top, frame.left + MulDiv(client.right, int(to), int(from)) + borderX,
            frame.top + MulDiv(client.bottom, int(to), int(from)) + borderY};
}

// Sends WM_DPICHANGED, whose rectangle is a pointer. Whether or not the window system copies it
// over to the game's process, the rectangle stands at the same address in both.
bool sendDpiChanged(HWND window, UINT dpi, const RECT& suggested) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return false;
    void* there = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE,
                                 PAGE_READWRITE);
    void* here =
        there ? VirtualAlloc(there, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
              : nullptr;
    bool sent = false;
    if (here == there && here &&
        WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr)) {
        std::memcpy(here, &suggested, sizeof suggested);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(here));
        sent = true;
    }
    if (here)
        VirtualFree(here, 0, MEM_RELEASE);
    if (there)
        VirtualFreeEx(process, there, 0, MEM_RELEASE);
    CloseHandle(process);
    return sent;
}

// Every string atom of the global table (they are numbered from 0xC000 up) with the number of
// references to it, as the table itself counts them.
void printAtoms() {
    struct BasicInformation {
        USHORT references, flags, nameLength;
        wchar_t name[256];
    };
    using Query = LONG(NTAPI*)(ATOM, int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationAtom")));
    if (!query)
        return;
    for (unsigned atom = 0xC000; atom <= 0xFFFF; ++atom) {
        BasicInformation info{};
        if (query(ATOM(atom), 0 /* AtomBasicInformation */, &info, sizeof info, nullptr) < 0)
            continue;
        const std::wstring name(info.name, info.nameLength / sizeof(wchar_t));
        std::printf("%u ", unsigned(info.references));
        print(name);
    }
}

// The window's child controls, and theirs, at any depth.
std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM l) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Every shown label with a text: its name and place on the screen, then the rows of its last
// column of pixels that another control covers, counted from its top (a frame or a list that
// overlaps its edge, say), so that what shows there is not taken for the label's text.
void printLabels(HWND window) {
    const std::vector<HWND> controls = childrenOf(window);
    for (HWND label : controls) {
        wchar_t kind[16] = L"";
        GetClassNameW(label, kind, 16);
        const std::wstring name = nameOf(label);
        if (_wcsicmp(kind, L"Static") != 0 || !IsWindowVisible(label) || textOf(label).empty() ||
            name.empty())
            continue;
        RECT r{};
        GetWindowRect(label, &r);
        std::printf("%ls %ld %ld %ld %ld", name.c_str(), long(r.left), long(r.top),
                    long(r.right - r.left), long(r.bottom - r.top));
        for (LONG y = r.top; y < r.bottom; ++y) {
            const POINT edge{r.right - 1, y};
            for (HWND other : controls) {
                RECT o{};
                if (other != label && !IsChild(other, label) && IsWindowVisible(other) &&
                    GetWindowRect(other, &o) && PtInRect(&o, edge)) {
                    std::printf(" %ld", long(y - r.top));
                    break;
                }
            }
        }
        std::printf("\n");
    }
}

// The main window's lists (combo boxes).
std::vector<HWND> listsOf(HWND window) {
    std::vector<HWND> lists;
    for (HWND child : childrenOf(window)) {
        wchar_t kind[16] = L"";
        GetClassNameW(child, kind, 16);
        if (_wcsicmp(kind, L"ComboBox") == 0 && !nameOf(child).empty())
            lists.push_back(child);
    }
    return lists;
}

// Each node's text of one kind, or "" where it has none; the BSTR is freed.
template <typename Get> std::wstring accText(Get get) {
    BSTR text = nullptr;
    if (FAILED(get(&text)) || !text)
        return L"";
    std::wstring out(text, SysStringLen(text));
    SysFreeString(text);
    return out;
}

std::wstring roleName(IAccessible* node, const VARIANT& self) {
    VARIANT role;
    VariantInit(&role);
    if (FAILED(node->get_accRole(self, &role)) || role.vt != VT_I4)
        return L"";
    wchar_t text[128] = L"";
    GetRoleTextW(DWORD(role.lVal), text, 128);
    return text;
}

// The client object of a window, as a screen reader reads a window; null where there is none.
IAccessible* clientOf(HWND window) {
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&client))))
        return nullptr;
    return client;
}

// One line for the node, "NAME<tab>ROLE", and " = VALUE" where it has one; then one for each
// of its children, indented. A child that is a window is read as its client, as a screen
// reader reads it: Wine's window objects tell neither role nor name.
void describe(IAccessible* node, const VARIANT& self, int indent) {
    std::wstring line(size_t(indent) * 2, L' ');
    line +=
        accText([&](BSTR* t) { return node->get_accName(self, t); }) + L"\t" + roleName(node, self);
    if (const std::wstring value = accText([&](BSTR* t) { return node->get_accValue(self, t); });
        !value.empty())
        line += L" = " + value;
    print(line);
    long count = 0;
    if (self.vt != VT_I4 || self.lVal != CHILDID_SELF || FAILED(node->get_accChildCount(&count)) ||
        count <= 0)
        return;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long obtained = 0;
    if (FAILED(AccessibleChildren(node, 0, count, children.data(), &obtained)))
        return;
    VARIANT itself;
    itself.vt = VT_I4;
    itself.lVal = CHILDID_SELF;
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[size_t(i)];
        IAccessible* own = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal &&
            SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&own)))) {
            HWND window = nullptr;
            IAccessible* client = SUCCEEDED(WindowFromAccessibleObject(own, &window)) && window
                                      ? clientOf(window)
                                      : nullptr;
            describe(client ? client : own, itself, indent + 1);
            if (client)
                client->Release();
            own->Release();
        } else if (child.vt == VT_I4) {
            describe(node, child, indent + 1);
        }
        VariantClear(&child);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Places and sizes in the screen's own pixels, whatever its scale.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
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
    } else if (command == L"message" && argc > 2) {
        HWND box = FindWindowW(L"#32770", argv[2]);
        if (!box)
            return 1;
        HWND text = GetDlgItem(box, 0xFFFF); // the message box's text
        print(text ? textOf(text) : L"");
    } else if (command == L"box-title") {
        HWND owner = mainWindow(), box = nullptr;
        while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)))
            if (owner && GetWindow(box, GW_OWNER) == owner && IsWindowVisible(box))
                break;
        if (!box)
            return 1;
        print(textOf(box));
    } else if (command == L"message-icon" && argc > 2) {
        HWND box = FindWindowW(L"#32770", argv[2]);
        if (!box)
            return 1;
        print(messageIcon(box));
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
        if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                            reinterpret_cast<void**>(&translation), &length) ||
            !translation)
            return 1;
        wchar_t table[9] = L"";
        std::swprintf(table, 9, L"%04X%04X", translation->language, translation->codePage);
        std::printf("Translation=%ls\n", table);
        VS_FIXEDFILEINFO* fixed = nullptr;
        if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
            fixed) {
            std::printf("FILEVERSION %u,%u,%u,%u\n", HIWORD(fixed->dwFileVersionMS),
                        LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                        LOWORD(fixed->dwFileVersionLS));
            std::printf("PRODUCTVERSION %u,%u,%u,%u\n", HIWORD(fixed->dwProductVersionMS),
                        LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                        LOWORD(fixed->dwProductVersionLS));
        }
        // The strings are looked up, as Windows' own property pages do, in the table the
        // translation names: a table under another name shows no fields.
        for (const wchar_t* field : {L"CompanyName", L"FileVersion", L"InternalName",
                                     L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
            wchar_t* value = nullptr;
            const std::wstring path = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + field;
            if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value),
                               &length))
                print(std::wstring(field) + L"=" + value);
        }
    } else if (command == L"client" && argc > 2) {
        HWND window = FindWindowW(nullptr, argv[2]);
        if (!window && std::wstring(argv[2]) == L"main")
            window = mainWindow();
        if (!window)
            return 1;
        RECT client{};
        GetClientRect(window, &client);
        printSize(client);
    } else if ((command == L"place" || command == L"on-screen") && argc > 2) {
        HWND c = control(argv[2]);
        if (!c)
            return 1;
        RECT r{};
        GetWindowRect(c, &r);
        if (command == L"place")
            MapWindowPoints(HWND_DESKTOP, mainWindow(), reinterpret_cast<POINT*>(&r), 2);
        std::printf("%ld %ld ", long(r.left), long(r.top));
        printSize(r);
    } else if (command == L"shortcut" && argc > 2) {
        CoInitialize(nullptr);
        IShellLinkW* link = nullptr;
        IPersistFile* file = nullptr;
        wchar_t target[MAX_PATH] = L"", icon[MAX_PATH] = L"";
        int index = 0;
        const bool read =
            SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IShellLinkW, reinterpret_cast<void**>(&link))) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
            SUCCEEDED(file->Load(argv[2], STGM_READ)) &&
            SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)) &&
            SUCCEEDED(link->GetIconLocation(icon, MAX_PATH, &index));
        if (file)
            file->Release();
        if (link)
            link->Release();
        if (!read)
            return 1;
        print(target);
        print(std::wstring(icon) + L"," + std::to_wstring(index));
    } else if (command == L"rescale" && argc > 3) {
        HWND window = mainWindow();
        const UINT from = UINT(std::wcstoul(argv[2], nullptr, 10));
        const UINT dpi = UINT(std::wcstoul(argv[3], nullptr, 10));
        if (!window || from < 48 || dpi < 48 ||
            !sendDpiChanged(window, dpi, suggestedRect(window, from, dpi)))
            return 1;
    } else if (command == L"dpi") {
        HWND window = mainWindow();
        UINT x = 0, y = 0;
        if (!window || FAILED(GetDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                               MDT_EFFECTIVE_DPI, &x, &y)))
            return 1;
        std::printf("%u\n", y);
    } else if (command == L"names" && argc > 2) {
        HWND window =
            std::wstring(argv[2]) == L"main" ? mainWindow() : FindWindowW(nullptr, argv[2]);
        if (!window)
            return 1;
        for (HWND child : childrenOf(window))
            if (const std::wstring name = nameOf(child); !name.empty())
                print(name);
    } else if (command == L"labels" && argc > 2) {
        HWND window =
            std::wstring(argv[2]) == L"main" ? mainWindow() : FindWindowW(nullptr, argv[2]);
        if (!window)
            return 1;
        printLabels(window);
    } else if (command == L"lists") {
        for (HWND list : listsOf(mainWindow())) {
            RECT r{};
            GetWindowRect(list, &r);
            std::printf("%ls %ld %ld %ld %ld %ld\n", nameOf(list).c_str(), long(r.left),
                        long(r.top), long(r.right - r.left), long(r.bottom - r.top),
                        long(SendMessageW(list, CB_GETCOUNT, 0, 0)));
        }
    } else if (command == L"choose" && argc > 2) {
        const WPARAM index = WPARAM(std::wcstol(argv[2], nullptr, 10));
        for (HWND list : listsOf(mainWindow()))
            SendMessageW(list, CB_SETCURSEL, index, 0);
    } else if (command == L"atoms") {
        printAtoms();
    } else if (command == L"accessible" && argc > 2) {
        HWND window = FindWindowW(nullptr, argv[2]);
        if (!window || FAILED(CoInitialize(nullptr)))
            return 1;
        IAccessible* client = clientOf(window);
        if (!client)
            return 1;
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        describe(client, self, 0);
        client->Release();
        CoUninitialize();
    } else if (command == L"memory") {
        DWORD pid = 0;
        if (HWND window = mainWindow())
            GetWindowThreadProcessId(window, &pid);
        HANDLE process = pid ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid) : nullptr;
        if (!process)
            return 1;
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        const bool read = GetProcessMemoryInfo(
            process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
        CloseHandle(process);
        if (!read)
            return 1;
        // The commit charge, the memory committed to the process alone; Wine fills in
        // PrivateUsage, its other name, only for a process asking about itself.
        std::printf("%llu\n", static_cast<unsigned long long>(counters.PagefileUsage));
    } else {
        return 2;
    }
    return 0;
}
