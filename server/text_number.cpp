/*
 * Reads the leading number of a text by copying it into a terminated string for strtol or strtof.
 * No digits, or an ERANGE result, gives an empty result.
 */
#include "server/text_number.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace capstan {

std::optional<int> LeadingInt(std::string_view text) {
    const std::string copy(text);  // strtol needs a terminated text
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(copy.c_str(), &end, 10);
    // Where long is 64 bits, strtol accepts values beyond int, so the explicit bounds keep the
    // 32-bit limit.
    if (end == copy.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<float> LeadingFloat(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

}  // namespace capstan
