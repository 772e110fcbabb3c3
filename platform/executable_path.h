#pragma once

#include <string>

namespace platform {

// Full path of the running executable (from /proc/self/exe; on Windows GetModuleFileNameA, in
// the 8-bit code page); empty when unknown.
std::string ExecutablePath();

// The separator between a folder and a file name on this platform.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

}  // namespace platform
