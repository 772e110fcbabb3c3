#include "platform/window_theme.h"

#include <windows.h>

#include <memory>
#include <type_traits>

namespace platform {

namespace {

struct LibraryFree {
    void operator()(HMODULE library) const { FreeLibrary(library); }
};
using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFree>;

using SetWindowThemeCall = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);

}  // namespace

// Loaded for this one call, not imported: a system without uxtheme.dll still starts the bar.
bool RemoveVisualTheme(void* window) {
    const Library uxtheme(LoadLibraryW(L"uxtheme.dll"));
    if (uxtheme == nullptr) {
        return false;
    }
    // Through void (*)(): the one function type that converts to any other without a warning.
    const auto setWindowTheme = reinterpret_cast<SetWindowThemeCall>(
        reinterpret_cast<void (*)()>(GetProcAddress(uxtheme.get(), "SetWindowTheme")));
    return setWindowTheme != nullptr &&
           SUCCEEDED(setWindowTheme(static_cast<HWND>(window), L"", L""));
}

}  // namespace platform
