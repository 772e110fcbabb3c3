// The Set Frequency dialog's entries as text.
#include "core/frequency_entry.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Each typed text keeps only its digits, drops leading zeros and regroups them in threes. "1,4074"
// shows that existing commas are thrown away before regrouping, and a value beyond the signed
// 64-bit range shows as "0" rather than wrapping.
TEST(FrequencyEntry, ReformattingKeepsDigitsAndRegroups) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"14074000", "14,074,000"},
        {"1407400", "1,407,400"},
        {"140", "140"},
        {"1,4074", "14,074"},
        {"0012", "12"},  // leading zeros go
        {"7.074 MHz", "7,074"},
        {"abc", ""},
        {",,,", ""},
        {"", ""},
        {"0", "0"},
        {"9223372036854775807", "9,223,372,036,854,775,807"},
        {"99999999999999999999", "0"},  // beyond 64 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReformatFrequencyDigits(c.typed), c.shown) << c.typed;
    }
}

// Zero doubles as the rejection value, so "0", "-5", "12a" and a leading space all read as 0,
// while trailing spaces and a leading "+" are accepted.
TEST(FrequencyEntry, ParsingAcceptsOnlyAWholePositiveNumber) {
    const struct {
        const char* text;
        std::int64_t hz;
    } cases[] = {
        {"14,074,000", 14074000},
        {"14074000  ", 14074000},
        {"0012", 12},
        {"", 0},
        {",,", 0},
        {"0", 0},
        {"-5", 0},
        {"12a", 0},
        {" 12", 0},
        {"+7", 7},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFrequencyText(c.text), c.hz) << c.text;
    }
}

TEST(FrequencyEntry, FirstTextAndCommands) {
    EXPECT_EQ(FormatThousands(14074000), "14,074,000");
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(1000), "1,000");
    // Zero and negative values give empty text, so an unset frequency leaves the field blank.
    EXPECT_EQ(FormatThousands(0), "");
    EXPECT_EQ(FormatThousands(-3), "");

    // A zero frequency skips its VFO, FA comes before FB, and the digits are zero-padded to nine,
    // e.g. 7074000 becomes "007074000".
    EXPECT_EQ(SetFrequencyCommands(14074000, 0), (std::vector<std::string>{"FA014074000"}));
    EXPECT_EQ(SetFrequencyCommands(0, 7074000), (std::vector<std::string>{"FB007074000"}));
    EXPECT_EQ(SetFrequencyCommands(14074000, 7074000),
              (std::vector<std::string>{"FA014074000", "FB007074000"}));
    EXPECT_TRUE(SetFrequencyCommands(0, 0).empty());
    // kMaxCommandFrequency fills all nine digits, so it goes out unpadded.
    EXPECT_EQ(SetFrequencyCommands(kMaxCommandFrequency, 0),
              (std::vector<std::string>{"FA999999999"}));
}

}  // namespace
}  // namespace core
