#pragma once

#include <cctype>
#include <string>

namespace testsupport {

// `text` in ASCII capitals, for tests of names that compare without regard to case.
inline std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace testsupport
