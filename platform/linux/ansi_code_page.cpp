/*
 * On Linux both conversions give nothing for every input, empty text included.
 */
#include "platform/ansi_code_page.h"

namespace platform {

std::optional<std::string> Utf8FromAnsiCodePage(std::string_view) {
    return std::nullopt;
}

std::optional<std::string> AnsiCodePageFromUtf8(std::string_view) {
    return std::nullopt;
}

}  // namespace platform
