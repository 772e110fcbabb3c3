#pragma once

#include <string>
#include <string_view>

// Paths and names cross the platform layer as 8-bit text in the system's ANSI code page, as
// GetModuleFileNameA gives them; the wide-character calls of the shell get them converted.
namespace platform::detail {

std::wstring WideFromAnsi(std::string_view text);
// Characters the code page lacks become the code page's default character.
std::string AnsiFromWide(std::wstring_view text);
// For what leaves the layer as UTF-8 (the home folder).
std::string Utf8FromWide(std::wstring_view text);

// One argument as the C runtime and CommandLineToArgvW split a command line: quoted when it is
// empty or holds a blank, a tab or a double quote, with the backslashes before a quote doubled.
std::wstring QuotedArgument(std::wstring_view argument);

}  // namespace platform::detail
