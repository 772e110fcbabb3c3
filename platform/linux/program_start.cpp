#include "platform/program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/linux/path_search.h"
#include "platform/process.h"
#include "platform/system_error.h"

namespace platform {

namespace {

constexpr std::string_view kOpener = "xdg-open";

bool Fail(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return false;
}

bool Start(const std::string& program, const std::vector<std::string>& args, std::string* why) {
    int error = 0;
    if (StartProcess(program, args, error) > 0) {
        return true;
    }
    return Fail(why, SystemErrorText(error));
}

}  // namespace

// Linux has no way to ask a program to start minimised: the window's form is ignored here.
bool StartProgramOrOpen(const std::string& path, ProgramWindow /*window*/, std::string* why) {
    if (path.empty()) {
        return Fail(why, "no path");
    }
    // A bare name is a command, as a shell finds it: never relative to wherever this program
    // happened to start.
    if (path.find('/') == std::string::npos) {
        const std::string program = FindProgramOnPath(path);
        if (program.empty()) {
            return Fail(why, "not found on PATH");
        }
        return Start(program, {}, why);
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return Fail(why, SystemErrorText(errno));
    }
    if (S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0) {
        return Start(path, {}, why);
    }
    const std::string opener = FindProgramOnPath(kOpener);
    if (opener.empty()) {
        return Fail(why, std::string(kOpener) + " is not on PATH");
    }
    return Start(opener, {path}, why);
}

}  // namespace platform
