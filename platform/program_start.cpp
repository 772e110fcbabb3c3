/*
 * Starts a file the way opening it would. An executable regular file runs directly with no
 * arguments, and anything else goes to xdg-open from PATH; both go through StartProcess. On
 * failure it returns false with an errno value in `error`.
 */
#include "platform/program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/process.h"

namespace platform {

namespace {

constexpr std::string_view kOpener = "xdg-open";

// The first executable of that name in a folder of PATH; empty when there is none.
std::string FindOnPath(std::string_view name) {
    // Example: a PATH of "/usr/bin::/bin" is tried as /usr/bin, then /bin, skipping the empty
    // entry. An unset PATH finds nothing.
    const char* path = std::getenv("PATH");
    std::string_view folders = path == nullptr ? std::string_view() : std::string_view(path);
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty()) {
            continue;  // the current folder is not searched
        }
        std::string candidate(folder);
        candidate += '/';
        candidate += name;
        if (IsRegularFile(candidate) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

bool StartProgramOrOpen(const std::string& path, int& error) {
    struct stat info {};
    // An empty path reports ENOENT; a failed stat reports its errno.
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        error = path.empty() ? ENOENT : errno;
        return false;
    }
    // A regular file that is not executable, such as a document, goes to the opener instead.
    if (S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0) {
        return StartProcess(path, {}, error) > 0;
    }
    const std::string opener = FindOnPath(kOpener);
    if (opener.empty()) {
        error = ENOENT;
        return false;
    }
    return StartProcess(opener, {path}, error) > 0;
}

}  // namespace platform
