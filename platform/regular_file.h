#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Small files that a program reads whole and replaces whole: its settings, a database copied
// into place.
namespace platform {

// The content of the regular file at `path` (through symbolic links) when it holds at most
// maxBytes; nothing for anything else: missing, a folder, a FIFO, a device, a larger file. A
// FIFO or a device is never waited on: the type is looked at before the file is opened, and the
// open does not block.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Replaces a file whole, so that a failure on the way leaves the old one as it was: the new
// content goes to NewPath(), a file beside the replaced one, which Commit renames over it.
// Through a symbolic link the file it points to is replaced and the link stays a link (a link
// that leads nowhere is replaced itself); the new file gets the mode of the one it replaces.
// The new file is removed unless it was committed.
class FileReplacement {
public:
    // `path` need not exist yet; the new file is named as the replaced one plus `suffix`.
    FileReplacement(const std::string& path, const std::string& suffix);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the new content is to be written; a file left there before is overwritten.
    const std::string& NewPath() const { return newPath_; }
    // Gives the new file the old one's mode and renames it over the old one. False when either
    // failed: the old file is then as it was.
    bool Commit();

private:
    std::string replaced_;
    std::string newPath_;
    bool committed_ = false;
};

}  // namespace platform
