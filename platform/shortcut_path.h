#pragma once

#include <string>

namespace platform {

// The program a file dropped on the desktop stands for:
// - a desktop entry (a name ending in ".desktop", in any letter case) gives the program of the
//   Exec line of its [Desktop Entry] group, unquoted and unescaped, with the arguments and
//   field codes dropped; it is read as data, never run, and the program is not looked up on
//   PATH, so a bare name stays a bare name;
// - a symbolic link gives its target, a relative one joined to the link's folder (also when the
//   target does not exist);
// - anything else, a desktop entry without a program or one that cannot be read included, gives
//   the path itself.
std::string ResolveShortcutPath(const std::string& path);

}  // namespace platform
