#pragma once

#include <string>

namespace platform {

// The user's home folder as UTF-8, read anew at each call, in the order of the toolkit's
// wxGetHomeDir. Linux: HOME when set (an empty one gives "/"), else the folder of the password
// entry of USER or LOGNAME, else of this process's user; "/" when none names one. Windows: HOME
// when set, else HOMEDRIVE followed by HOMEPATH (none when HOMEPATH is a lone backslash), else
// USERPROFILE, with %NAME% references expanded; the program's own folder when none gives one.
std::string UserHomeFolder();

}  // namespace platform
