#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool IsSmallRegular(const struct stat& info, std::size_t maxBytes) {
    return S_ISREG(info.st_mode) && info.st_size >= 0 &&
           static_cast<unsigned long long>(info.st_size) <= maxBytes;
}

// The file a replacement writes: where a symbolic link (dotfile managers make them) points,
// so the link stays a link.
std::string ReplacedFile(const std::string& path) {
    std::error_code error;
    if (fs::is_symlink(path, error)) {
        const fs::path target = fs::canonical(path, error);
        if (!error) {
            return target.string();
        }
    }
    return path;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    // Opening a FIFO for reading waits for a writer, and a device may do anything on open.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !IsSmallRegular(info, maxBytes)) {
        return std::nullopt;
    }
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Looked at again on what was opened, in case the name was given to something else.
    if (file.get() < 0 || fstat(file.get(), &info) != 0 || !IsSmallRegular(info, maxBytes)) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(file.get(), buffer, sizeof buffer);
        if (n == 0) {
            return text;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        // A file that grows while it is read is as unusable as one that was too large.
        if (static_cast<std::size_t>(n) > maxBytes - text.size()) {
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

FileReplacement::FileReplacement(const std::string& path, const std::string& suffix)
    : replaced_(ReplacedFile(path)), newPath_(replaced_ + suffix) {}

FileReplacement::~FileReplacement() {
    if (committed_) {
        return;
    }
    // Only a file: a folder of that name was never this replacement's.
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(newPath_, error))) {
        fs::remove(newPath_, error);
    }
}

bool FileReplacement::Commit() {
    std::error_code error;
    const fs::file_status old = fs::status(replaced_, error);
    if (fs::exists(old)) {
        fs::permissions(newPath_, old.permissions(), fs::perm_options::replace, error);
        if (error) {
            return false;
        }
    }
    fs::rename(newPath_, replaced_, error);
    if (error) {
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace platform
