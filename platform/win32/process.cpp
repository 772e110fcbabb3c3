// Processes on Windows: the process list from a Toolhelp32 snapshot, programs started through
// the shell, and the tree kill through taskkill. ChildProcess, which only the Linux tests use,
// has no Windows side.
#include "platform/process.h"

#include <windows.h>

#include <tlhelp32.h>

#include <cerrno>
#include <memory>
#include <type_traits>

#include "platform/win32/shell_start.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Names compare as the file system compares them, without regard to letter case.
bool SameName(const wchar_t* a, const std::wstring& b) {
    return CompareStringOrdinal(a, -1, b.c_str(), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool IsProcessRunning(std::string_view name) {
    const std::wstring wanted = detail::WideFromUtf8(name);
    if (wanted.empty()) {
        return false;
    }
    const HANDLE raw = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (raw == INVALID_HANDLE_VALUE) {
        return false;
    }
    const UniqueHandle snapshot(raw);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        if (SameName(entry.szExeFile, wanted)) {
            return true;
        }
    }
    return false;
}

bool IsRegularFile(const std::string& path) {
    const std::wstring wide = detail::WideFromUtf8(path);
    if (wide.empty()) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// The radio server is the one program started this way; its console window starts minimised.
int StartProcess(const std::string& path, const std::vector<std::string>& args, int& error) {
    std::wstring parameters;
    for (const std::string& arg : args) {
        if (!parameters.empty()) {
            parameters += L' ';
        }
        parameters += detail::QuotedArgument(detail::WideFromUtf8(arg));
    }
    return detail::ShellOpen(path, parameters, SW_SHOWMINIMIZED, error);
}

void KillProcessTrees(std::string_view name) {
    std::wstring command = L"taskkill /F /IM ";
    command += detail::QuotedArgument(detail::WideFromUtf8(name));
    command += L" /T";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Without a console window and without waiting; a kill that cannot start does nothing.
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
}

}  // namespace platform
