/*
 * Converts text between the system's ANSI code page and UTF-8, passing through UTF-16 in both
 * directions. Each Win32 conversion runs twice: first without a buffer to learn the needed length,
 * then into a buffer of exactly that size. Empty input gives empty text, and any text that cannot
 * be converted whole gives nullopt.
 */
#include "platform/ansi_code_page.h"

#include <windows.h>

#include <climits>

#include "platform/win32/wide_text.h"

namespace platform {

std::optional<std::string> Utf8FromAnsiCodePage(std::string_view bytes) {
    if (bytes.empty()) {
        return std::string();
    }
    // The Win32 conversion calls take the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const int size = static_cast<int>(bytes.size());
    // With MB_ERR_INVALID_CHARS, a byte sequence that is invalid in the code page fails the call
    // instead of being replaced.
    const int length =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    std::string utf8 = detail::Utf8FromWide(wide);
    // Non-empty input that yields empty UTF-8 is taken as a failed conversion.
    if (utf8.empty()) {
        return std::nullopt;
    }
    return utf8;
}

std::optional<std::string> AnsiCodePageFromUtf8(std::string_view utf8) {
    if (utf8.empty()) {
        return std::string();
    }
    const std::wstring wide = detail::WideFromUtf8(utf8);
    // Likewise, non-empty UTF-8 that yields no wide text is treated as undecodable.
    if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const int size = static_cast<int>(wide.size());
    // No best-fit forms ("é" as "e"), and a character the code page lacks fails the whole text.
    BOOL lost = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                           0, nullptr, &lost);
    if (length <= 0 || lost) {
        return std::nullopt;
    }
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, ansi.data(), length,
                        nullptr, &lost);
    if (lost) {
        return std::nullopt;
    }
    return ansi;
}

}  // namespace platform
