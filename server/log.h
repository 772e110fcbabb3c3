#pragma once

#include <string_view>

namespace capstan {

// One event line on standard output or standard error. The line and its line feed go out in
// one write and are flushed at once, so lines of different threads never mix inside a line
// and a reader on a pipe sees each line as it happens.
void LogOut(std::string_view line);
void LogErr(std::string_view line);

}  // namespace capstan
