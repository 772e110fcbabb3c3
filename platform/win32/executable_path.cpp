#include "platform/executable_path.h"

#include <windows.h>

#include <vector>

#include "platform/win32/wide_text.h"

namespace platform {

std::string ExecutablePath() {
    // The wide form holds any folder name; the result goes out in UTF-8 like every other path of
    // this layer, so the calls that take it back convert it the same way.
    // MAX_PATH covers nearly every install; a longer path is cut without an error code on some
    // systems, so a result that fills the buffer is taken as cut and the buffer grows.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::vector<wchar_t> buffer(size);
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (n == 0) {
            return {};
        }
        if (n < size) {
            return detail::Utf8FromWide(std::wstring_view(buffer.data(), n));
        }
    }
    return {};
}

}  // namespace platform
