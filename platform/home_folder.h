#pragma once

#include <string>

namespace platform {

// The user's home folder as UTF-8, read anew at each call. Linux: HOME when set (an empty one
// gives "/"), else the folder of the password entry of USER or LOGNAME, else of this process's
// user; "/" when none names one. Windows: the profile folder, USERPROFILE, else the known folder
// of the profile, whatever HOME says (Git's and MSYS's shells set it elsewhere); empty when
// neither gives one.
std::string UserHomeFolder();

}  // namespace platform
