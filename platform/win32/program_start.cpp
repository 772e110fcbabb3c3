#include "platform/program_start.h"

#include <windows.h>

#include "platform/win32/shell_start.h"

namespace platform {

// The shell's "open" verb does both: a program runs, any other file goes to its program.
bool StartProgramOrOpen(const std::string& path, int& error) {
    return detail::ShellOpen(path, {}, SW_SHOWNORMAL, error) >= 0;
}

}  // namespace platform
