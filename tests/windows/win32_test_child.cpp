// A small program the Windows platform tests start, copy and end:
//   win32_test_child record FILE [ARGUMENT...]  writes each ARGUMENT, one a line, to FILE
//   win32_test_child linger                     waits to be ended (two minutes at most)
//   win32_test_child spawn PROGRAM              starts "PROGRAM linger", then lingers itself
//   win32_test_child                            makes the file of its own path plus ".ran",
//                                               holding the show mode it was started with
//                                               ("show N", STARTUPINFO's wShowWindow, or
//                                               "show default" when none was given)
// Copied as taskkill.exe it stands in for the system's: it writes its arguments, one a line, to
// the file of its own path plus ".args".
// The arguments are split as CommandLineToArgvW splits them, and the record's file appears
// whole, so a test that sees it sees every line.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

bool WriteWhole(const std::wstring& path, const std::string& bytes) {
    const std::wstring partial = path + L".part";
    const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    CloseHandle(file);
    return ok && MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string Utf8(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                        length, nullptr, nullptr);
    return bytes;
}

int Linger() {
    Sleep(120000);
    return 0;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr) {
        return 2;
    }
    const std::wstring mode = count > 1 ? args[1] : L"";
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring selfPath = self;
    const std::wstring name = selfPath.substr(selfPath.rfind(L'\\') + 1);
    int status = 2;
    if (CompareStringOrdinal(name.c_str(), -1, L"taskkill.exe", -1, TRUE) == CSTR_EQUAL) {
        std::string lines;
        for (int i = 1; i < count; ++i) {
            lines += Utf8(args[i]) + "\n";
        }
        status = WriteWhole(selfPath + L".args", lines) ? 0 : 1;
    } else if (count == 1) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        const std::string show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0
                                     ? std::to_string(startup.wShowWindow)
                                     : std::string("default");
        status = WriteWhole(selfPath + L".ran", "show " + show + "\n") ? 0 : 1;
    } else if (mode == L"record" && count > 2) {
        std::string lines;
        for (int i = 3; i < count; ++i) {
            lines += Utf8(args[i]) + "\n";
        }
        status = WriteWhole(args[2], lines) ? 0 : 1;
    } else if (mode == L"linger") {
        status = Linger();
    } else if (mode == L"spawn" && count > 2) {
        std::wstring command = L"\"" + std::wstring(args[2]) + L"\" linger";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &started)) {
            CloseHandle(started.hThread);
            CloseHandle(started.hProcess);
            status = Linger();
        }
    }
    LocalFree(args);
    return status;
}
