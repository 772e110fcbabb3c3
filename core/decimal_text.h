#pragma once

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A decimal number at the start of a stored text, in the manner of strtol: leading blanks and a
// sign allowed, reading stops at the first non-digit. None when there is no digit or the number
// does not fit an int.
inline std::optional<int> ParseDecimalInt(std::string_view text) {
    const std::string copy(text);
    const char* start = copy.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace core
