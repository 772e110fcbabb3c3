#include "platform/regular_file.h"

#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/win32/wide_text.h"

namespace platform {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

bool IsFileAttributes(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    const std::wstring wide = detail::WideFromUtf8(path);
    if (wide.empty() || !IsFileAttributes(GetFileAttributesW(wide.c_str()))) {
        return std::nullopt;
    }
    const HANDLE raw = CreateFileW(wide.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const UniqueHandle file(raw);
    // A port or a pipe under a file's name is not read: only what lies on a disk.
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size) ||
        size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
            return std::nullopt;
        }
        if (n == 0) {
            return text;
        }
        // A file that grows while it is read is as unusable as one that was too large.
        if (n > maxBytes - text.size()) {
            return std::nullopt;
        }
        text.append(buffer, n);
    }
}

// Windows has no mode bits to carry over, and a shortcut is a file of its own: the named file
// itself is replaced.
FileReplacement::FileReplacement(const std::string& path, const std::string& suffix)
    : replaced_(path), newPath_(path + suffix) {}

FileReplacement::~FileReplacement() {
    if (committed_) {
        return;
    }
    // DeleteFileW removes files only: a folder of that name was never this replacement's.
    const std::wstring wide = detail::WideFromUtf8(newPath_);
    if (!wide.empty()) {
        DeleteFileW(wide.c_str());
    }
}

bool FileReplacement::Commit() {
    const std::wstring from = detail::WideFromUtf8(newPath_);
    const std::wstring to = detail::WideFromUtf8(replaced_);
    if (from.empty() || to.empty() ||
        !MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace platform
