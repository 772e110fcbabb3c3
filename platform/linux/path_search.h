#pragma once

#include <string>
#include <string_view>

namespace platform {

// The full path of the first executable regular file called `name` in the folders of PATH, in
// their order, as a shell would find a command. Only absolute folders are searched: an empty
// entry or a relative one would mean the working folder, which changes with how the program was
// started. Empty when `name` is empty, holds a "/", or is found nowhere.
std::string FindProgramOnPath(std::string_view name);

}  // namespace platform
