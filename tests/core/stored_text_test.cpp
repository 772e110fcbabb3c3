// Stored texts as the windows read them: UTF-8 as it is, anything else as Windows-1252.
#include "core/stored_text.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace core {
namespace {

// Whether the system writes stored texts in Windows-1252: the ANSI code page of the systems the
// Windows tests run on. Linux writes UTF-8.
bool WritesWindows1252() {
#ifdef _WIN32
    return GetACP() == 1252;
#else
    return false;
#endif
}

TEST(storedText, Utf8StaysAndAnyOtherTextIsReadAsWindows1252) {
#ifdef _WIN32
    if (GetACP() != 1252) {
        GTEST_SKIP() << "Windows reads these in its own ANSI code page, " << GetACP();
    }
#endif
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;  // UTF-8
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII", "C:\\Program Files\\fldigi\\fldigi.exe", "C:\\Program Files\\fldigi\\fldigi.exe"},
        {"UTF-8 e acute", "F4AB\xC3\xA9", "F4AB\xC3\xA9"},
        {"UTF-8 four bytes", "\xF0\x9F\x93\xBB radio", "\xF0\x9F\x93\xBB radio"},
        {"Latin-1 half", "F4AB\xE9", "F4AB\xC3\xA9"},
        {"folder with umlaut", "C:\\Programme\\Funkger\xE4te\\x.exe",
         "C:\\Programme\\Funkger\xC3\xA4te\\x.exe"},
        {"euro sign", "\x80", "\xE2\x82\xAC"},
        {"curly quotes", "\x93Q\x94", "\xE2\x80\x9CQ\xE2\x80\x9D"},
        {"last of the high controls", "\x9F", "\xC5\xB8"},
        {"undefined byte as its C1 control", "\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"no-break space and y diaeresis", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        // One byte that is no UTF-8 makes the whole text Windows-1252.
        {"UTF-8 beside a lone byte", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
        {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"cut short", "COM\xE2\x82", "COM\xC3\xA2\xE2\x80\x9A"},
        {"stray continuation", "a\xBFz", "a\xC2\xBFz"},
    };
    for (const Case& c : cases) {
        const std::string shown = DecodeStoredText(c.bytes);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.shown) << c.name;
        // What the windows make of it: never empty, never read differently again.
        EXPECT_TRUE(IsValidUtf8(shown)) << c.name;
        EXPECT_EQ(wxString::FromUTF8(shown).utf8_string(), shown) << c.name;
        EXPECT_EQ(DecodeStoredText(shown), shown) << c.name;
    }
}

// Every text a window writes reads back as it was written, and on Windows a text the code page
// holds goes in the code page, as other programs there read it.
TEST(storedText, WrittenTextsReadBackAsWritten) {
    struct Case {
        const char* name;
        std::string text;    // UTF-8, as a window gives it
        std::string in1252;  // what a Windows-1252 system writes
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII path", "C:\\Ham\\fldigi.exe", "C:\\Ham\\fldigi.exe"},
        {"umlaut", "Funkger\xC3\xA4te", "Funkger\xE4te"},
        {"euro sign", "\xE2\x82\xAC 5", "\x80 5"},
        // Not in the code page: kept whole as UTF-8 rather than as "?".
        {"Greek omega", "\xCE\xA9 antenna", "\xCE\xA9 antenna"},
        {"four-byte character", "\xF0\x9F\x93\xBB", "\xF0\x9F\x93\xBB"},
        {"one character outside beside one inside", "\xC3\xA9\xCE\xA9", "\xC3\xA9\xCE\xA9"},
        // In the code page these bytes are "\xC3\xA9", which reads back as one "é".
        {"code page text that is UTF-8 too", "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
    };
    for (const Case& c : cases) {
        const std::string written = EncodeStoredText(c.text);
        EXPECT_EQ(DecodeStoredText(written), c.text) << c.name;
        EXPECT_EQ(written, WritesWindows1252() ? c.in1252 : c.text) << c.name;
    }
}

}  // namespace
}  // namespace core
