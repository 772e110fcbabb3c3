#include "platform/program_start.h"

#include <windows.h>

#include <string_view>

#include "platform/process.h"
#include "platform/system_error.h"
#include "platform/win32/shell_start.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// A drive's root ("C:\") or a share ("\\host\..."); anything else is taken from the working
// folder.
bool IsAbsoluteFolder(std::string_view folder) {
    const bool drive =
        folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
    return drive || folder.starts_with("\\\\") || folder.starts_with("//");
}

// The first file called `name` in the absolute folders of PATH, in their order; empty when
// none holds it. The shell's own search would try the working folder first.
std::string FindOnPath(const std::string& name) {
    std::wstring wide(GetEnvironmentVariableW(L"PATH", nullptr, 0), L'\0');
    wide.resize(GetEnvironmentVariableW(L"PATH", wide.data(), static_cast<DWORD>(wide.size())));
    const std::string path = detail::Utf8FromWide(wide);
    std::string_view folders = path;
    while (!folders.empty()) {
        const auto semicolon = folders.find(';');
        std::string_view folder = folders.substr(0, semicolon);
        folders = semicolon == std::string_view::npos ? std::string_view()
                                                      : folders.substr(semicolon + 1);
        // An entry may be quoted whole.
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') {
            folder = folder.substr(1, folder.size() - 2);
        }
        if (!IsAbsoluteFolder(folder)) {
            continue;
        }
        std::string candidate(folder);
        if (!candidate.ends_with('\\') && !candidate.ends_with('/')) {
            candidate += '\\';
        }
        candidate += name;
        if (IsRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

// The shell's "open" verb does both: a program runs, any other file goes to its program.
bool StartProgramOrOpen(const std::string& path, ProgramWindow window, std::string* why) {
    const auto fail = [why](std::string reason) {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return false;
    };
    if (path.empty()) {
        return fail("no path");
    }
    // The shell would look a bare name up in the working folder first: PATH is searched here.
    std::string target = path;
    if (path.find_first_of("\\/:") == std::string::npos) {
        target = FindOnPath(path);
        if (target.empty()) {
            return fail("not found on PATH");
        }
    }
    const int show = window == ProgramWindow::Minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    int error = 0;
    if (detail::ShellOpen(target, {}, show, error) < 0) {
        return fail(SystemErrorText(error));
    }
    return true;
}

}  // namespace platform
