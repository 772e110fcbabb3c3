#pragma once

#include <string>

namespace platform {

// How a started program's window first shows. An enum, not a bool, so that a reason's pointer
// never passes for it.
enum class ProgramWindow { Normal, Minimized };

// Starts what a user would get by opening `path`: an executable file runs on its own, without
// arguments; any other file (a document, a folder) goes to the desktop's opener, xdg-open from
// the PATH, as its one argument. Neither passes through a shell, and what starts is reaped when
// it ends (StartProcess). A path without a folder is a program looked up in the absolute
// folders of PATH, never in the working folder (on Windows by its name as given, without added
// extensions). On Windows `window` may start it minimised; Linux has no such form and ignores
// it. False when nothing could be started, with `why`, when given, the reason in words.
bool StartProgramOrOpen(const std::string& path, ProgramWindow window, std::string* why = nullptr);

}  // namespace platform
