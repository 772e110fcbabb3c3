/*
 * Checks that CutForDisplay keeps whole UTF-8 characters up to a character limit and ends a longer
 * text with an ellipsis. A table of cases runs with a limit of 4, and a second test checks the
 * default limit of 200 on a very long path.
 */
#include "mainwindow/display_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mainwindow {
namespace {

// The ellipsis is one character of three UTF-8 bytes.
const std::string kEllipsis = "\xE2\x80\xA6";

TEST(CutForDisplay, KeepsWholeCharactersUpToTheLimit) {
    const std::string e = "\xC3\xA9";                // é, two bytes
    const std::string euro = "\xE2\x82\xAC";         // €, three bytes
    const std::string antenna = "\xF0\x9F\x93\xA1";  // four bytes
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // In "stray bytes", a, b, \xE9 and \xFF fill the four places, the \x80 tail bytes stay with
    // them, and x is cut.
    const Case cases[] = {
        {"empty", "", ""},
        {"short", "ab", "ab"},
        {"at the limit", "abcd", "abcd"},
        {"one over", "abcde", "abcd" + kEllipsis},
        {"characters, not bytes", e + euro + antenna + e, e + euro + antenna + e},
        {"a wide character after the cut", "abc" + antenna + "x" + antenna,
         "abc" + antenna + kEllipsis},
        {"a wide character across the cut", "abcd" + euro, "abcd" + kEllipsis},
        // Windows-1252 bytes, or a sequence broken off: a byte of a character's tail is never
        // the first one left out.
        {"stray bytes", "ab\xE9\xFF\x80\x80x", "ab\xE9\xFF\x80\x80" + kEllipsis},
        {"a character without its end", "abc\xE2\x82", "abc\xE2\x82"},
    };
    // The case's name tags any failure.
    for (const Case& c : cases) {
        EXPECT_EQ(CutForDisplay(c.text, 4), c.shown) << c.name;
    }
}

TEST(CutForDisplay, AMessageBoxShowsTwoHundredCharacters) {
    const std::string longPath = "/home/op/" + std::string(10 * 1024 * 1024, 'x') + ".sqlite";
    // The 9-character prefix and 191 x's make the 200 characters kept; a text of exactly 200 stays
    // whole, without an ellipsis.
    EXPECT_EQ(CutForDisplay(longPath), "/home/op/" + std::string(191, 'x') + kEllipsis);
    EXPECT_EQ(CutForDisplay(std::string(200, 'y')), std::string(200, 'y'));
}

}  // namespace
}  // namespace mainwindow
