/*
 * Searches the folders of PATH, in order, for an executable regular file with a bare program name,
 * skipping any folder that is not absolute.
 */
#include "platform/linux/path_search.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/process.h"

namespace platform {

std::string FindProgramOnPath(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return {};
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path == nullptr ? std::string_view() : std::string_view(path);
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // Splitting at colons gives "/a::/b" an empty middle entry, which the absolute check
        // skips; a trailing colon leaves nothing and ends the loop.
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (!folder.starts_with('/')) {
            continue;
        }
        std::string candidate(folder);
        // A folder given as "/usr/bin/" is used as it is, so the candidate never gets a doubled
        // slash.
        if (!candidate.ends_with('/')) {
            candidate += '/';
        }
        candidate += name;
        // stat follows links, so a link to an executable file counts; access checks execute
        // permission for the real user id.
        if (IsRegularFile(candidate) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

}  // namespace platform
