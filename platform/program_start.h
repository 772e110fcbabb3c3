#pragma once

#include <string>

namespace platform {

// Starts what a user would get by opening `path`: an executable file runs on its own, without
// arguments; any other file (a document, a folder) goes to the desktop's opener, xdg-open from
// the PATH, as its one argument. Neither passes through a shell, and what starts is reaped when
// it ends (StartProcess). A path without a folder is refused: it is looked up neither in the
// working folder nor on PATH. On Windows `minimized` starts it minimised; Linux has no such
// form and ignores it. False when nothing could be started, with `why`, when given, the reason in
// words.
bool StartProgramOrOpen(const std::string& path, bool minimized, std::string* why = nullptr);

}  // namespace platform
