#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Paths cross this layer as UTF-8 on every system. The standard library reads a narrow path in
// the system's code page on Windows, so files opened through it take their path from here.
inline std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace platform
