#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace capstan {

// Case mapping of protocol texts (port names, parity words, CAT commands, line names): ASCII
// only, whatever the process locale.
inline char LowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

inline std::string UpperCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

inline std::string LowerCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = LowerAscii(c);
    }
    return result;
}

}  // namespace capstan
