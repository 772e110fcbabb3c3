#pragma once

#include <string>

namespace platform {

// Full path of the running executable (from /proc/self/exe); empty when unknown.
std::string ExecutablePath();

// The separator between a folder and a file name on this platform.
inline constexpr char kPathSeparator = '/';

}  // namespace platform
