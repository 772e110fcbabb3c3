/*
 * Tests for reading numbers out of radio answers. `NumberAt` reads from a given position, and
 * `AnswerNumber` falls back to a default when the answer is short or holds no number.
 */
#include "popups/answer_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace popups {
namespace {

// `NumberAt` skips leading blanks, takes one sign that must touch the digits, and stops at the
// first non-digit. It refuses anything outside int32 and any position at or past the end. For
// example, "CF001-0020" read from position 5 gives -20.
TEST(NumberAt, ReadsLikeStrtolAndRefusesWhatIsNoNumber) {
    struct Case {
        const char* answer;
        std::size_t position;
        std::optional<std::int32_t> number;
    };
    const Case cases[] = {
        {"CO030037", 6, 37},
        {"CF001+0150", 5, 150},
        {"CF001-0020", 5, -20},
        {"EX030202-40", 8, -40},
        {"BP01000", 4, 0},
        {"XX \t -7", 2, -7},
        {"XX12ab", 2, 12},  // the first other character ends the number
        {"XX0007;5", 2, 7},
        {"X2147483647", 1, std::numeric_limits<std::int32_t>::max()},
        {"X-2147483648", 1, std::numeric_limits<std::int32_t>::min()},
        {"X2147483648", 1, std::nullopt},
        {"X-2147483649", 1, std::nullopt},
        {"X123456789012345678901234567890", 1, std::nullopt},
        {"CO03ab", 4, std::nullopt},
        {"CO03-", 4, std::nullopt},
        {"CO03+ 5", 4, std::nullopt},  // no blank between the sign and the digits
        {"CO03", 4, std::nullopt},
        {"CO03", 9, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberAt(c.answer, c.position), c.number) << c.answer << " @" << c.position;
    }
}

// "CO03003712" has 10 characters, so reading from position 6 gives 3712. "CO0300x7" is long
// enough, but position 6 holds 'x', so the result is the default 25.
TEST(AnswerNumber, FallsBackUnlessTheAnswerIsLongEnoughAndHoldsANumber) {
    struct Case {
        const char* answer;
        std::int32_t number;
    };
    // The APF step: at least 8 characters, read from character 6, 25 by default.
    const Case cases[] = {
        {"CO030037", 37}, {"CO030000", 0},  {"CO0300", 25},       {"CO03000", 25},
        {"", 25},         {"CO0300x7", 25}, {"CO03003712", 3712},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerNumber(c.answer, 8, 6, 25), c.number) << c.answer;
    }
}

}  // namespace
}  // namespace popups
