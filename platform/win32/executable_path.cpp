#include "platform/executable_path.h"

#include <windows.h>

#include <vector>

namespace platform {

std::string ExecutablePath() {
    // MAX_PATH covers nearly every install; a longer path is cut without an error code on some
    // systems, so a result that fills the buffer is taken as cut and the buffer grows.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::vector<char> buffer(size);
        const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), size);
        if (n == 0) {
            return {};
        }
        if (n < size) {
            return std::string(buffer.data(), n);
        }
    }
    return {};
}

}  // namespace platform
