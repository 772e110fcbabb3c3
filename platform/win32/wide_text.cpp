/*
 * Converts text between the system ANSI code page, UTF-16 wide strings and UTF-8 with the Win32
 * conversion calls, and quotes one command-line argument at a time. Each conversion asks the
 * system for the output length first, then converts into a buffer of exactly that size. An empty
 * input, one whose length does not fit an int, or a failed length query gives an empty string.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <climits>

namespace platform::detail {

std::wstring WideFromAnsi(std::string_view text) {
    // The Win32 calls take an int length, so text longer than INT_MAX gives an empty result rather
    // than being cut short by the cast.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // A null buffer with size 0 asks only for the needed count of wide characters; with an
    // explicit length no terminating null is counted.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

namespace {

std::string NarrowFromWide(UINT codePage, std::wstring_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::string AnsiFromWide(std::wstring_view text) {
    return NarrowFromWide(CP_ACP, text);
}

std::string Utf8FromWide(std::wstring_view text) {
    return NarrowFromWide(CP_UTF8, text);
}

std::wstring QuotedArgument(std::wstring_view argument) {
    // A non-empty argument with no blank, tab or quote passes unchanged, backslashes and all,
    // since no quote follows them.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring_view::npos) {
        return std::wstring(argument);
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    // Backslashes are only counted until the next character shows whether a quote follows them:
    // a\"b becomes "a\\\"b", three backslashes and the quote.
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there each stands doubled, and the quote
        // gets one of its own.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    // The closing quote follows, so trailing backslashes are doubled too.
    quoted.append(2 * backslashes, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

}  // namespace platform::detail
