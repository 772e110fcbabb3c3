/*
 * Finds the user's home folder from HOME, then from the password entry of USER or LOGNAME, then
 * from the entry of the process's real user id, and falls back to "/". EntryFolder wraps the
 * reentrant getpw*_r lookups and grows its buffer until an entry fits.
 */
#include "platform/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

// The home folder of a password entry; nothing when there is no entry.
template <typename Lookup>
std::optional<std::string> EntryFolder(Lookup lookup) {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no size, and 1024 bytes is then the starting size.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = lookup(&entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the entry did not fit; doubling stops once the buffer reaches 1 MiB, so
        // from 1024 that is ten retries before ERANGE counts as failure.
        if (error == ERANGE && buffer.size() < 1024 * 1024) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr) {
            return std::nullopt;
        }
        // An entry without a folder gives an empty string, which UserHomeFolder turns into "/".
        return found->pw_dir == nullptr ? std::string() : std::string(found->pw_dir);
    }
}

}  // namespace

// The order the toolkit's wxGetHomeDir follows, so the settings file stays where it always was.
std::string UserHomeFolder() {
    if (const char* home = std::getenv("HOME")) {
        return *home == '\0' ? "/" : home;
    }
    std::optional<std::string> folder;
    const char* user = std::getenv("USER");
    // LOGNAME is read only when USER is unset; a USER with no entry goes straight to the user-id
    // lookup.
    if (user == nullptr) {
        user = std::getenv("LOGNAME");
    }
    if (user != nullptr) {
        folder = EntryFolder([user](passwd* entry, char* buffer, std::size_t size, passwd** found) {
            return getpwnam_r(user, entry, buffer, size, found);
        });
    }
    if (!folder) {
        folder = EntryFolder([](passwd* entry, char* buffer, std::size_t size, passwd** found) {
            return getpwuid_r(getuid(), entry, buffer, size, found);
        });
    }
    return folder.value_or("").empty() ? "/" : *folder;
}

}  // namespace platform
