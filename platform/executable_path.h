#pragma once

#include <string>
#include <string_view>

namespace platform {

// Full path of the running executable (from /proc/self/exe; on Windows GetModuleFileNameW, given
// in UTF-8 like every path of this layer); empty when unknown.
std::string ExecutablePath();

// The separator between a folder and a file name on this platform.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// What a program's file name ends with on this platform.
#ifdef _WIN32
inline constexpr std::string_view kExecutableSuffix = ".exe";
#else
inline constexpr std::string_view kExecutableSuffix = "";
#endif

// The file types a chooser of a program offers, in the toolkit's "text|pattern|..." form. Linux
// programs carry no suffix; desktop entries stand for one.
#ifdef _WIN32
inline constexpr const char* kProgramFileWildcard = "Executables (*.exe)|*.exe|All files (*.*)|*.*";
#else
inline constexpr const char* kProgramFileWildcard =
    "All files (*)|*|Desktop entries (*.desktop)|*.desktop";
#endif

// Whether the system's open-file chooser takes the name of a file that does not exist yet.
// Windows' does; GTK's takes only existing files, so a chooser of a file to be made is the save
// chooser there.
#ifdef _WIN32
inline constexpr bool kOpenChooserTakesNewFiles = true;
#else
inline constexpr bool kOpenChooserTakesNewFiles = false;
#endif

}  // namespace platform
