#pragma once

#include <string>

namespace platform {

// Starts what a user would get by opening `path`: an executable file runs on its own, without
// arguments; any other file (a document, a folder) goes to the desktop's opener, xdg-open from
// the PATH, as its one argument. Neither passes through a shell, and what starts is reaped when
// it ends (StartProcess). False with `error` (an errno value) when nothing could be started:
// ENOENT for a missing file or a missing xdg-open.
bool StartProgramOrOpen(const std::string& path, int& error);

}  // namespace platform
