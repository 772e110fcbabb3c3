#pragma once

#include <string>
#include <string_view>

namespace mainwindow {

// The text with ASCII letters lower-cased and every other byte kept, whatever the locale.
inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace mainwindow
