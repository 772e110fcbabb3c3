#pragma once

#include <optional>
#include <string>
#include <string_view>

// The system's 8-bit code page for texts other programs share with us through the configuration
// database. On Windows that is the ANSI code page; on Linux the system's 8-bit texts are UTF-8
// already and both calls give nothing.
namespace platform {

// UTF-8 bytes of a text in the ANSI code page; nothing when the bytes are not valid there.
std::optional<std::string> Utf8FromAnsiCodePage(std::string_view bytes);
// The text in the ANSI code page; nothing when a character has no exact form there, so no
// character is ever replaced by another.
std::optional<std::string> AnsiCodePageFromUtf8(std::string_view utf8);

}  // namespace platform
