#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mainwindow {

// How many characters of a path or a stored text a message box shows.
inline constexpr std::size_t kDisplayedCharacters = 200;

// The UTF-8 text as a message box shows it: whole when it has at most `characters` characters,
// else its first `characters` characters and an ellipsis. A text of any length (a database path
// of megabytes) would keep the toolkit laying it out for minutes. The cut never splits a
// character's bytes, whatever the bytes around it are.
std::string CutForDisplay(std::string_view utf8, std::size_t characters = kDisplayedCharacters);

}  // namespace mainwindow
