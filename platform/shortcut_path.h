#pragma once

#include <string>

namespace platform {

// The program a file dropped on the desktop stands for:
// - a desktop entry (a name ending in ".desktop", in any letter case) gives the program of the
//   Exec line of its [Desktop Entry] group, unquoted and unescaped, with the arguments and
//   field codes dropped; it is read as data, never run; a program named without a folder is
//   given as its full path on PATH (as a launcher would find it), and stays the bare name when
//   no folder of PATH holds it;
// - a symbolic link gives its target, a relative one joined to the link's folder (also when the
//   target does not exist);
// - anything else, a desktop entry without a program or one that cannot be read included, gives
//   the path itself.
std::string ResolveShortcutPath(const std::string& path);

}  // namespace platform
