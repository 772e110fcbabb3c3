#include "platform/program_start.h"

#include <windows.h>

#include "platform/system_error.h"
#include "platform/win32/shell_start.h"

namespace platform {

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
    // The shell would look a bare name up in the working folder and on PATH.
    if (path.find_first_of("\\/:") == std::string::npos) {
        return fail("the path names no folder");
    }
    const int show = window == ProgramWindow::Minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    int error = 0;
    if (detail::ShellOpen(path, {}, show, error) < 0) {
        return fail(SystemErrorText(error));
    }
    return true;
}

}  // namespace platform
