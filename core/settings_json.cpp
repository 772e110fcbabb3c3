/*
 * Reads and writes single values of the settings text by string search rather than parsing.
 * ExtractJsonValue gives raw value text, which ParseIntOr or JsonStringOrEmpty turns into a number
 * or a string; JsonStringOrNull and JsonIntOrNull produce the value text written back, and
 * JsonStringOrEmpty undoes exactly the escaping JsonEscape adds.
 */
#include "core/settings_json.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace core {

std::string ExtractJsonValue(std::string_view text, std::string_view key) {
    const std::string quotedKey = "\"" + std::string(key) + "\"";
    const std::size_t keyAt = text.find(quotedKey);
    if (keyAt == std::string_view::npos) {
        return {};
    }
    const std::size_t colon = text.find(':', keyAt + quotedKey.size());
    if (colon == std::string_view::npos) {
        return {};
    }
    std::size_t begin = text.find_first_not_of(" \t\r\n", colon + 1);
    if (begin == std::string_view::npos) {
        return {};
    }
    std::size_t end = begin;
    if (text[begin] == '"') {
        // A backslash escapes the character after it, so the quote that closes "C:\\" is found.
        end = begin + 1;
        while (end < text.size() && text[end] != '"') {
            // Stepping two past a backslash passes over an escaped quote, so in a\"b the scan does
            // not stop at the middle quote; a backslash at the very end may step past the text,
            // which the next line clamps to its end.
            end += text[end] == '\\' ? 2 : 1;
        }
        end = end < text.size() ? end + 1 : text.size();
    } else {
        end = text.find_first_of(",}\r\n", begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
    }
    std::string_view value = text.substr(begin, end - begin);
    const std::size_t last = value.find_last_not_of(" \t");
    return std::string(last == std::string_view::npos ? std::string_view()
                                                      : value.substr(0, last + 1));
}

int ParseIntOr(const std::string& raw, int fallback) {
    if (raw.empty() || raw == "null") {
        return fallback;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(raw.c_str(), &end, 10);
    // An end pointer still at the start means no digits, as in "abc"; the range test matters where
    // long is wider than int. "12x" gives 12.
    if (end == raw.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return fallback;
    }
    return static_cast<int>(value);
}

std::string JsonEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '"') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

std::string JsonStringOrNull(std::string_view text) {
    if (text.empty()) {
        return "null";
    }
    return "\"" + JsonEscape(text) + "\"";
}

std::string JsonIntOrNull(int value, int sentinel) {
    return value == sentinel ? "null" : std::to_string(value);
}

std::string JsonStringOrEmpty(std::string_view raw) {
    if (raw.size() < 2 || raw == "null" || raw.front() != '"' || raw.back() != '"') {
        return {};
    }
    const std::string_view inner = raw.substr(1, raw.size() - 2);
    std::string text;
    text.reserve(inner.size());
    // Only a backslash before a backslash or a quote is dropped; any other backslash stays, so a
    // doubled backslash reads back as one.
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\' && i + 1 < inner.size() &&
            (inner[i + 1] == '\\' || inner[i + 1] == '"')) {
            ++i;
        }
        text += inner[i];
    }
    return text;
}

}  // namespace core
