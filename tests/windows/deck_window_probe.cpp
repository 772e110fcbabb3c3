// Looks at the running bar from inside the wine prefix, for the Linux test driver:
//   deck_window_probe texts     each child window of the "Halyard" frame, one a line, as
//                               "left top right bottom<TAB>text" in screen coordinates
//   deck_window_probe close     asks the frame to close, as its close box does
//   deck_window_probe raise     makes the frame the foreground window, which the wheel goes to,
//                               and prints the pointer's position as "x y"
//   deck_window_probe running NAME   exit 0 when a process of that file name runs
// Exit 2 when there is no such frame.
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>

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

BOOL CALLBACK PrintChild(HWND window, LPARAM) {
    // WM_GETTEXT itself: GetWindowText on another process's window gives an edit control's
    // caption, not what it shows.
    wchar_t text[512] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, &copied);
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\t%s\n", rect.left, rect.top, rect.right, rect.bottom,
                Utf8(text).c_str());
    return TRUE;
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"running") == 0) {
        return Running(argv[2]) ? 0 : 1;
    }
    HWND frame = FindWindowW(nullptr, L"Halyard");
    if (frame == nullptr) {
        return 2;
    }
    if (argc == 2 && std::wcscmp(argv[1], L"texts") == 0) {
        EnumChildWindows(frame, PrintChild, 0);
        std::fflush(stdout);
        return 0;
    }
    if (argc == 2 && std::wcscmp(argv[1], L"raise") == 0) {
        const bool raised = SetForegroundWindow(frame) && GetForegroundWindow() == frame;
        POINT pointer{};
        GetCursorPos(&pointer);
        std::printf("%ld %ld\n", pointer.x, pointer.y);
        std::fflush(stdout);
        return raised ? 0 : 1;
    }
    if (argc == 2 && std::wcscmp(argv[1], L"close") == 0) {
        return PostMessageW(frame, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    return 3;
}
