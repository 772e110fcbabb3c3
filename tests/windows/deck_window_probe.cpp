// Looks at the running bar from inside the wine prefix, for the Linux test driver:
//   deck_window_probe texts     each child window of the "Halyard" frame, one a line, as
//                               "left top right bottom<TAB>text" in screen coordinates
//   deck_window_probe dialog    the same for the dialog the frame has open (its own title is
//                               "Halyard" too)
//   deck_window_probe menu      the popup menu on show, as "left top right bottom"
//   deck_window_probe windows   each visible top-level window of the frame's process, one a
//                               line, as "left top right bottom<TAB>handle<TAB>class"
//   deck_window_probe children HANDLE   the child windows of that window (a handle from
//                               "windows"), as "texts" prints them
//   deck_window_probe sliders HANDLE    the sliders among them, one a line, as "left top right
//                               bottom<TAB>position minimum maximum<TAB>thumb left right<TAB>
//                               channel left right", the last two as the slider draws them, in
//                               its own coordinates
//   deck_window_probe sizes HANDLE      that window and each window inside it, one a line, as
//                               "width height<TAB>class", a list view's line followed by
//                               "<TAB>" and its column widths
//   deck_window_probe tab HANDLE INDEX  selects page INDEX of the tab control inside that
//                               window as a click on its tab does (TCM_SETCURFOCUS, which
//                               notifies the owner); exit 0 when that page is the selected one
//   deck_window_probe close     asks the frame to close, as its close box does
//   deck_window_probe raise     makes the frame the foreground window, which the wheel goes to,
//                               and prints the pointer's position as "x y"
//   deck_window_probe pointer   prints the pointer's position as "x y"
//   deck_window_probe running NAME   exit 0 when a process of that file name runs
// Exit 2 when there is no such frame, dialog or menu.
#include <windows.h>
// After windows.h, whose types they use.
#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

void PrintRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld", rect.left, rect.top, rect.right, rect.bottom);
}

// The visible top-level windows titled "Halyard": the frame, and the dialog it may have open.
BOOL CALLBACK CollectTitled(HWND window, LPARAM param) {
    wchar_t title[64] = L"";
    GetWindowTextW(window, title, 64);
    if (std::wcscmp(title, L"Halyard") == 0 && IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    }
    return TRUE;
}

// The one whose owner is `owner`; for the frame, the one not owned by another of them (the
// toolkit gives a frame kept off the taskbar a hidden owner of its own).
HWND FindTitled(HWND owner) {
    std::vector<HWND> titled;
    EnumWindows(CollectTitled, reinterpret_cast<LPARAM>(&titled));
    for (HWND window : titled) {
        const HWND itsOwner = GetWindow(window, GW_OWNER);
        const bool ownedByTitled =
            std::find(titled.begin(), titled.end(), itsOwner) != titled.end();
        if (owner == nullptr ? !ownedByTitled : itsOwner == owner) {
            return window;
        }
    }
    return nullptr;
}

void PrintPointer() {
    POINT pointer{};
    GetCursorPos(&pointer);
    std::printf("%ld %ld\n", pointer.x, pointer.y);
}

BOOL CALLBACK PrintChild(HWND window, LPARAM) {
    // WM_GETTEXT itself: GetWindowText on another process's window gives an edit control's
    // caption, not what it shows.
    wchar_t text[512] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, &copied);
    PrintRect(window);
    std::printf("\t%s\n", Utf8(text).c_str());
    return TRUE;
}

BOOL CALLBACK PrintOfProcess(HWND window, LPARAM process) {
    DWORD itsProcess = 0;
    GetWindowThreadProcessId(window, &itsProcess);
    if (itsProcess == static_cast<DWORD>(process) && IsWindowVisible(window)) {
        wchar_t className[128] = L"";
        GetClassNameW(window, className, 128);
        PrintRect(window);
        std::printf("\t%llx\t%s\n",
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)),
                    Utf8(className).c_str());
    }
    return TRUE;
}

// A rectangle a control of another process writes through the pointer a message carries: the
// pointer has to be into that process's memory.
bool AskRect(HWND window, UINT message, RECT& rect) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (handle == nullptr) {
        return false;
    }
    bool asked = false;
    void* remote =
        VirtualAllocEx(handle, nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote != nullptr) {
        DWORD_PTR result = 0;
        asked = SendMessageTimeoutW(window, message, 0, reinterpret_cast<LPARAM>(remote),
                                    SMTO_ABORTIFHUNG, 5000, &result) != 0 &&
                ReadProcessMemory(handle, remote, &rect, sizeof rect, nullptr) != 0;
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    }
    CloseHandle(handle);
    return asked;
}

LRESULT Ask(HWND window, UINT message) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

BOOL CALLBACK PrintSlider(HWND window, LPARAM) {
    wchar_t className[128] = L"";
    GetClassNameW(window, className, 128);
    if (_wcsicmp(className, TRACKBAR_CLASSW) != 0) {
        return TRUE;
    }
    RECT thumb{};
    RECT channel{};
    if (!AskRect(window, TBM_GETTHUMBRECT, thumb) ||
        !AskRect(window, TBM_GETCHANNELRECT, channel)) {
        return TRUE;
    }
    PrintRect(window);
    std::printf("\t%ld %ld %ld\t%ld %ld\t%ld %ld\n", static_cast<long>(Ask(window, TBM_GETPOS)),
                static_cast<long>(Ask(window, TBM_GETRANGEMIN)),
                static_cast<long>(Ask(window, TBM_GETRANGEMAX)), thumb.left, thumb.right,
                channel.left, channel.right);
    return TRUE;
}

// A window's size and class, and a list view's column widths after them.
void PrintSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    wchar_t className[128] = L"";
    GetClassNameW(window, className, 128);
    std::printf("%ld %ld\t%s", rect.right - rect.left, rect.bottom - rect.top,
                Utf8(className).c_str());
    if (_wcsicmp(className, WC_LISTVIEWW) == 0) {
        const auto header = reinterpret_cast<HWND>(Ask(window, LVM_GETHEADER));
        const auto columns = header != nullptr ? Ask(header, HDM_GETITEMCOUNT) : 0;
        std::printf("\t");
        for (LRESULT column = 0; column < columns; ++column) {
            DWORD_PTR width = 0;
            SendMessageTimeoutW(window, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0,
                                SMTO_ABORTIFHUNG, 5000, &width);
            std::printf("%s%lu", column > 0 ? " " : "", static_cast<unsigned long>(width));
        }
    }
    std::printf("\n");
}

BOOL CALLBACK PrintChildSize(HWND window, LPARAM) {
    PrintSize(window);
    return TRUE;
}

// The toolkit makes its notebook as a tab control of a class of its own built on Windows' one.
BOOL CALLBACK FindTabControl(HWND window, LPARAM found) {
    wchar_t className[128] = L"";
    GetClassNameW(window, className, 128);
    if (_wcsicmp(className, WC_TABCONTROLW) != 0 && _wcsicmp(className, L"_wx_SysTabCtl32") != 0) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

bool SelectTab(HWND window, WPARAM page) {
    HWND tabs = nullptr;
    EnumChildWindows(window, FindTabControl, reinterpret_cast<LPARAM>(&tabs));
    if (tabs == nullptr) {
        return false;
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(tabs, TCM_SETCURFOCUS, page, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    return static_cast<WPARAM>(Ask(tabs, TCM_GETCURSEL)) == page;
}

bool Running(const wchar_t* name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return false;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        found = _wcsicmp(entry.szExeFile, name) == 0;
    }
    CloseHandle(snapshot);
    return found;
}

// The commands about one top-level window, given by its handle as "windows" prints it, and
// for "tab" a page; exit 2 when there is no such window, 3 for another command.
int OnWindow(const std::wstring& command, const wchar_t* handle, const wchar_t* page) {
    const bool known = page != nullptr
                           ? command == L"tab"
                           : command == L"children" || command == L"sliders" || command == L"sizes";
    if (!known) {
        return 3;
    }
    const auto window =
        reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::wcstoull(handle, nullptr, 16)));
    if (!IsWindow(window)) {
        return 2;
    }
    if (command == L"tab") {
        return SelectTab(window, std::wcstoul(page, nullptr, 10)) ? 0 : 1;
    }
    if (command == L"sizes") {
        PrintSize(window);
        EnumChildWindows(window, PrintChildSize, 0);
    } else {
        EnumChildWindows(window, command == L"children" ? PrintChild : PrintSlider, 0);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"running") == 0) {
        return Running(argv[2]) ? 0 : 1;
    }
    if (argc == 3 || argc == 4) {
        return OnWindow(argv[1], argv[2], argc == 4 ? argv[3] : nullptr);
    }
    if (argc != 2) {
        return 3;
    }
    const std::wstring command = argv[1];
    if (command == L"pointer") {
        PrintPointer();
        std::fflush(stdout);
        return 0;
    }
    if (command == L"menu") {
        // The class of every popup menu window; only the one on show is visible.
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu == nullptr || !IsWindowVisible(menu)) {
            return 2;
        }
        PrintRect(menu);
        std::printf("\n");
        std::fflush(stdout);
        return 0;
    }
    HWND frame = FindTitled(nullptr);
    if (frame == nullptr) {
        return 2;
    }
    if (command == L"texts" || command == L"dialog") {
        HWND parent = command == L"texts" ? frame : FindTitled(frame);
        if (parent == nullptr) {
            return 2;
        }
        EnumChildWindows(parent, PrintChild, 0);
        std::fflush(stdout);
        return 0;
    }
    if (command == L"windows") {
        DWORD process = 0;
        GetWindowThreadProcessId(frame, &process);
        EnumWindows(PrintOfProcess, static_cast<LPARAM>(process));
        std::fflush(stdout);
        return 0;
    }
    if (command == L"raise") {
        const bool raised = SetForegroundWindow(frame) && GetForegroundWindow() == frame;
        PrintPointer();
        std::fflush(stdout);
        return raised ? 0 : 1;
    }
    if (command == L"close") {
        return PostMessageW(frame, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    return 3;
}
