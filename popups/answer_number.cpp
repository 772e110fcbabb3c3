/*
 * Parses a signed decimal number at a fixed offset of a radio answer with hand-written,
 * locale-independent character tests and a 32-bit range check. AnswerNumber adds the
 * minimum-length test and the fallback on top of NumberAt.
 */
#include "popups/answer_number.h"

#include <limits>

namespace popups {
namespace {

// The C locale's sets, whatever locale the toolkit chose.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Example: "CF001+0150" at position 5 skips no blanks, takes the plus sign and reads 150.
std::optional<std::int32_t> NumberAt(std::string_view answer, std::size_t position) {
    if (position >= answer.size()) {
        return std::nullopt;
    }
    std::string_view text = answer.substr(position);
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    // Blanks are skipped only before the sign, so "- 5" or a sign with no digit after it gives
    // nothing.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // The magnitude is checked after every digit, so it never grows past 64 bits.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
    std::int64_t magnitude = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && IsDigit(text[digits]); ++digits) {
        magnitude = magnitude * 10 + (text[digits] - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t AnswerNumber(std::string_view answer, std::size_t minLength, std::size_t position,
                          std::int32_t fallback) {
    // A short answer gives the fallback even when a number could be read from what it holds.
    if (answer.size() < minLength) {
        return fallback;
    }
    return NumberAt(answer, position).value_or(fallback);
}

}  // namespace popups
