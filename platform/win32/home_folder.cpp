#include "platform/home_folder.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// The variable's value; empty when it is not set (or set empty).
std::wstring EnvironmentVariable(const wchar_t* name) {
    std::wstring value(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            return {};
        }
        // Too small: the length asked for counts the terminating zero.
        if (length >= value.size()) {
            value.resize(length);
            continue;
        }
        value.resize(length);
        return value;
    }
}

struct TaskMemoryFree {
    void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

std::wstring KnownProfileFolder() {
    wchar_t* raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &raw);
    // Freed whatever the result: the call may hand back memory even when it fails.
    const std::unique_ptr<wchar_t, TaskMemoryFree> folder(raw);
    if (FAILED(result) || folder == nullptr) {
        return {};
    }
    return folder.get();
}

}  // namespace

std::string UserHomeFolder() {
    std::wstring folder = EnvironmentVariable(L"USERPROFILE");
    if (folder.empty()) {
        folder = KnownProfileFolder();
    }
    return detail::Utf8FromWide(folder);
}

}  // namespace platform
