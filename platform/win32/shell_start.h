#pragma once

#include <string>

// The shell's "open" verb, shared by the server's start and the programs of an app group.
namespace platform::detail {

// Opens `path` through the shell (ShellExecuteExW, verb "open") with `parameters` (empty for
// none), no working folder, shown as `show` (an SW_ value). A program runs, any other file goes
// to the program the shell has for it. The process id of what started, 0 when the shell gave no
// process (a document handed to a program that already runs); -1 with `error` (an errno value,
// ENOENT for a missing file) when nothing started.
int ShellOpen(const std::string& path, const std::wstring& parameters, int show, int& error);

}  // namespace platform::detail
