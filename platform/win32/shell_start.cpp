/*
 * Opens a file through the shell's "open" verb only after checking that the path exists, so a
 * missing file yields ENOENT and the shell shows nothing. ShellExecuteExW runs while a ComScope is
 * held, and ErrnoOf turns its Win32 failures into errno values.
 */
#include "platform/win32/shell_start.h"

#include <windows.h>

#include <shellapi.h>

#include <cerrno>

#include "platform/win32/com_scope.h"
#include "platform/win32/wide_text.h"

namespace platform::detail {
namespace {

// Any other Win32 code becomes EINVAL, so callers can tell apart only these few causes.
int ErrnoOf(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_NO_ASSOCIATION:
            return ENOEXEC;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EINVAL;
    }
}

}  // namespace

int ShellOpen(const std::string& path, const std::wstring& parameters, int show, int& error) {
    const std::wstring file = WideFromUtf8(path);
    // Checked here, so a missing file is told apart from every other failure and the shell
    // shows no box of its own for it.
    if (file.empty() || GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = ENOENT;
        return -1;
    }
    const ComScope com;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // Asks the shell for the process handle, which is needed for the id; the shell may still
    // return none.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = show;
    if (!ShellExecuteExW(&info)) {
        error = ErrnoOf(GetLastError());
        return -1;
    }
    if (info.hProcess == nullptr) {
        return 0;
    }
    const DWORD id = GetProcessId(info.hProcess);
    // Only the id is returned, so the handle is closed here.
    CloseHandle(info.hProcess);
    return static_cast<int>(id);
}

}  // namespace platform::detail
