/*
 * Table-driven tests of the band segment helpers. They cover turning a stored mode text into one
 * tick per mode box and back, removing commas from frequency text, checking a lower and upper
 * limit pair, and choosing the license box position. Each case goes through one helper and streams
 * its input into the failure message. Ticked turns a tick array into box labels, so a failed
 * comparison names the boxes rather than printing booleans.
 */
#include "configdialog/band_segments.h"

#include <gtest/gtest.h>

namespace {

using namespace configdialog;

// The labels of the ticked boxes, for readable failures.
std::vector<std::string_view> Ticked(const ModeTicks& ticks) {
    std::vector<std::string_view> labels;
    // Walks the boxes by index, so the labels come out in box order whatever order the codes had
    // in the decoded text.
    for (std::size_t i = 0; i < kBandModeCount; ++i) {
        if (ticks[i]) {
            // kBandModeLabels runs parallel to the tick array: the same index is the same box.
            labels.push_back(kBandModeLabels[i]);
        }
    }
    return labels;
}

// Expected labels are always listed in box order. "1273C65E", for example, yields LSB before USB
// before CW-L, not the order the codes appear in.
TEST(BandModes, DecodeTicksEveryCodeFoundAnywhere) {
    struct Case {
        std::string_view modes;
        std::vector<std::string_view> ticked;
    };
    const Case cases[] = {
        {"", {}},
        {"1273C65E", {"LSB", "USB", "CW-L", "CW-U", "DATA-U", "RTTY-L", "AM", "PSK"}},
        {"73", {"CW-L", "CW-U"}},
        {"E5D", {"AM", "AM-N", "PSK"}},  // order does not matter
        {"x1,1", {"LSB"}},               // nor do other characters and repeats
        {"BAF", {"FM-N", "FM-DATA", "FM-DATA-N"}},
        {"c", {}},  // mode codes are upper case
    };
    for (const Case& c : cases) {
        // Streaming the mode text names the failing case, since the table has no other case label.
        EXPECT_EQ(Ticked(DecodeModes(c.modes)), c.ticked) << c.modes;
    }
}

TEST(BandModes, EncodeWritesTheTickedCodesInBoxOrder) {
    ModeTicks ticks{};
    EXPECT_EQ(EncodeModes(ticks), "");
    // Ticks 0, 1 and 3 encode to "123", so each box writes one code character, and EncodeModes
    // skips unticked boxes.
    ticks[0] = ticks[1] = ticks[3] = true;  // LSB, USB, CW-U
    EXPECT_EQ(EncodeModes(ticks), "123");
    ticks.fill(true);
    // With every box ticked the encoding equals kBandModeCodes, so that constant lists every code
    // in box order.
    EXPECT_EQ(EncodeModes(ticks), kBandModeCodes);
    // A stored text comes back in box order, without what is no mode code.
    EXPECT_EQ(EncodeModes(DecodeModes("E5x73")), "735E");
}

TEST(BandLimits, StripCommasAndTheChecks) {
    // Only commas go. " 7,000 \t\n" keeps its leading space, and its trailing whitespace is gone
    // as well.
    EXPECT_EQ(StripCommas("14,150,000"), "14150000");
    EXPECT_EQ(StripCommas(" 7,000 \t\n"), " 7000");
    EXPECT_EQ(StripCommas(",,,"), "");

    struct Case {
        std::string_view lower;
        std::string_view upper;
        LimitsCheck check;
    };
    // Equal limits fail as NotAscending, so the upper limit must be strictly greater. Text without
    // a number counts as 0, so "5" against "abc" is 5 against 0. The last pair sits at the top of
    // the signed 64-bit range.
    const Case cases[] = {
        {"14000000", "14150000", LimitsCheck::Ok},
        {"", "14150000", LimitsCheck::Missing},
        {"14000000", "", LimitsCheck::Missing},
        {"14150000", "14150000", LimitsCheck::NotAscending},
        {"14150001", "14150000", LimitsCheck::NotAscending},
        {"0", "1", LimitsCheck::Ok},
        {"abc", "5", LimitsCheck::Ok},  // no number counts as 0
        {"5", "abc", LimitsCheck::NotAscending},
        {"9223372036854775806", "9223372036854775807", LimitsCheck::Ok},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckBandLimits(c.lower, c.upper), c.check) << c.lower << " " << c.upper;
    }
}

TEST(LicenseBox, PositionIsTheLastMatchOrTheFirstItem) {
    struct Case {
        std::vector<int> indexes;
        int license;
        std::size_t position;
    };
    // Worked cases: {5, 0, 5} with license 5 gives 2, the last match. No match (9) or an empty
    // list gives 0. {-1, 3} with -1 matches only at 0.
    const Case cases[] = {
        {{0, 1, 2, 3}, 0, 0}, {{0, 1, 2, 3}, 2, 2}, {{0, 1, 2, 3}, 9, 0},
        {{5, 0, 5}, 5, 2},    {{}, 1, 0},           {{-1, 3}, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LicensePosition(c.indexes, c.license), c.position) << c.license;
    }
}

}  // namespace
