#include "platform/shortcut_path.h"

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <string_view>

#include "platform/win32/com_scope.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

bool EndsWithLnk(std::string_view path) {
    constexpr std::string_view kSuffix = ".lnk";
    if (path.size() < kSuffix.size()) {
        return false;
    }
    const std::string_view tail = path.substr(path.size() - kSuffix.size());
    for (std::size_t i = 0; i < kSuffix.size(); ++i) {
        const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] + 32) : tail[i];
        if (c != kSuffix[i]) {
            return false;
        }
    }
    return true;
}

template <typename Interface>
struct Released {
    Interface* pointer = nullptr;
    ~Released() {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
};

}  // namespace

// A shell link (".lnk", any letter case) gives its target as stored, environment references
// unexpanded; a link that cannot be read, or one to a shell object without a file, gives the
// path itself, as does every other file.
std::string ResolveShortcutPath(const std::string& path) {
    if (!EndsWithLnk(path)) {
        return path;
    }
    const detail::ComScope com;
    Released<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.pointer)))) {
        return path;
    }
    Released<IPersistFile> file;
    if (FAILED(link.pointer->QueryInterface(IID_IPersistFile,
                                            reinterpret_cast<void**>(&file.pointer)))) {
        return path;
    }
    const std::wstring wide = detail::WideFromUtf8(path);
    if (FAILED(file.pointer->Load(wide.c_str(), STGM_READ))) {
        return path;
    }
    (void)link.pointer->Resolve(nullptr, SLR_NO_UI | SLR_NOSEARCH);
    wchar_t target[MAX_PATH] = {};
    WIN32_FIND_DATAW found{};
    if (FAILED(link.pointer->GetPath(target, MAX_PATH, &found, SLGP_RAWPATH)) ||
        target[0] == L'\0') {
        return path;
    }
    return detail::Utf8FromWide(target);
}

}  // namespace platform
