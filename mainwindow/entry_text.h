#pragma once

#include <string>
#include <string_view>

// What the dialogs take from a typed entry.
namespace mainwindow {

inline bool IsEntrySpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The text without white space at its end; leading blanks stay, as the operator typed them.
inline std::string TrimTrailingSpace(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsEntrySpace(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(0, end));
}

// The text without white space at either end.
inline std::string TrimSpace(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsEntrySpace(text[start])) {
        ++start;
    }
    return TrimTrailingSpace(text.substr(start));
}

}  // namespace mainwindow
