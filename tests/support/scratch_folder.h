#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include "platform/utf8_path.h"

namespace testsupport {

// A new, empty folder under the system's temporary folder, removed with its content. The
// prefix tells whose folder a leftover one was.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "halyard-test-") {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto candidate =
                std::filesystem::temp_directory_path() /
                platform::PathFromUtf8(prefix + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate;
            }
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& Path() const { return path_; }
    // In UTF-8, as paths cross the platform layer.
    std::string File(const std::string& name) const {
        return platform::Utf8FromPath(path_ / platform::PathFromUtf8(name));
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

#ifndef _WIN32
// A named pipe at the path; opening it for reading waits for a writer.
inline bool MakeFifo(const std::filesystem::path& path) {
    return mkfifo(path.c_str(), 0600) == 0;
}
#endif

}  // namespace testsupport
