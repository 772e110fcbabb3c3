#pragma once

#include <string>
#include <string_view>

// Paths and names cross the platform layer as UTF-8 on every system, so any folder name
// survives; the wide-character calls get them converted. Empty when the text does not convert.
namespace platform::detail {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// One argument as the C runtime and CommandLineToArgvW split a command line: quoted when it is
// empty or holds a blank, a tab or a double quote, with the backslashes before a quote doubled.
std::wstring QuotedArgument(std::wstring_view argument);

}  // namespace platform::detail
