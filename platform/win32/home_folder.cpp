#include "platform/home_folder.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/executable_path.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// The variable's value; nothing when it is not set (set empty gives an empty text).
std::optional<std::wstring> EnvironmentVariable(const wchar_t* name) {
    std::wstring value(MAX_PATH, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length =
            GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
                return std::nullopt;
            }
            return std::wstring();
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

// %NAME% references replaced by their values; unknown ones stay as they are.
std::wstring Expanded(const std::wstring& text) {
    std::wstring expanded(text.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded.data(),
                                                       static_cast<DWORD>(expanded.size()));
        if (length == 0) {
            return text;
        }
        // The length counts the terminating zero.
        if (length > expanded.size()) {
            expanded.resize(length);
            continue;
        }
        expanded.resize(length - 1);
        return expanded;
    }
}

}  // namespace

// The order the toolkit's wxGetHomeDir takes on Windows, so the settings file stays where it
// always was.
std::string UserHomeFolder() {
    std::wstring folder;
    if (const std::optional<std::wstring> home = EnvironmentVariable(L"HOME")) {
        folder = *home;
    } else {
        folder = EnvironmentVariable(L"HOMEDRIVE").value_or(L"");
        if (const std::optional<std::wstring> path = EnvironmentVariable(L"HOMEPATH")) {
            // Windows' own default is the root of the system drive: not a home.
            folder = *path == L"\\" ? std::wstring() : folder + *path;
        }
    }
    if (folder.empty()) {
        folder = EnvironmentVariable(L"USERPROFILE").value_or(L"");
    }
    if (!folder.empty()) {
        // HOME may itself say %USERPROFILE%.
        return detail::Utf8FromWide(Expanded(folder));
    }
    const std::string self = ExecutablePath();
    const auto separator = self.rfind(kPathSeparator);
    return separator == std::string::npos ? std::string() : self.substr(0, separator);
}

}  // namespace platform
