#include "mainwindow/bar/band_plan.h"

#include <gtest/gtest.h>

#include <limits>

namespace mainwindow {
namespace {

TEST(ParseCommaInteger, ReadsGroupedDigitsLeniently) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {
        {"14,150,000", 14150000},
        {"", 0},
        {"12abc", 12},
        {"  -3,000", -3000},
        {"+500", 500},
        {"abc", 0},
        {",,,", 0},
        {"7,3,00", 7300},
        {"99999999999999999999", 0},  // out of range
        {"9,223,372,036,854,775,807", std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommaInteger(c.text), c.value) << c.text;
    }
}

// The 20 m rows of licence class 0 and the guards of the default database.
class DefaultPlan : public ::testing::Test {
protected:
    std::vector<BandSegment> segments = BandSegmentsFromRows({
        {{"ll", "14,000,000"}, {"ul", "14,150,000"}, {"md", "73C6E"}},
        {{"ll", "14,150,000"}, {"ul", "14,350,000"}, {"md", "12735D"}},
    });
    ModeEdgeMap edges = ModeEdgesFromRows({
        {{"mn", "1"}, {"ll", "3000"}, {"ul", "0"}},
        {{"mn", "2"}, {"ll", "0"}, {"ul", "3000"}},
        {{"mn", "C"}, {"ll", "0"}, {"ul", "3000"}},
        {{"mn", "7"}, {"ll", "500"}, {"ul", "0"}},
    });
};

TEST_F(DefaultPlan, WholeSignalMustLieStrictlyInsideASegmentListingTheMode) {
    struct Case {
        std::int64_t hz;
        char mode;
        bool out;
    };
    const Case cases[] = {
        {14074000, 'C', false},  // data segment lists C
        {14074000, '2', true},   // USB only from 14,150,000 on
        {14146999, 'C', false},  // 14146999 + 3000 < 14150000
        {14147000, 'C', true},   // reaches the segment's edge
        {14153000, '1', true},   // LSB: lower guard reaches the lower limit exactly
        {14153001, '1', false}, {14350000, '1', true},   // the upper limit itself
        {14349999, '1', false}, {14000500, '7', true},   // CW-L's 500 Hz below lands on the edge
        {14000501, '7', false}, {14100000, '6', false},  // no guards stored for RTTY-L: 0 and 0
        {14000000, '6', true},                           // ... so only the limit itself is out
        {14100000, 'c', true},                           // mode codes compare case-sensitively
        {7074000, 'C', true},                            // no segment around
        {0, '2', false},                                 // nothing polled yet
        {-1, '2', false},       {7074000, '\0', false},  // no mode known
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOutOfPrivilege(c.hz, c.mode, segments, edges), c.out)
            << c.hz << " mode " << (c.mode ? c.mode : '0');
    }
}

TEST(BandPlan, NoSegmentsNeverReportsOutOfPrivilege) {
    const ModeEdgeMap edges = ModeEdgesFromRows({{{"mn", "2"}, {"ll", "0"}, {"ul", "3000"}}});
    EXPECT_FALSE(IsOutOfPrivilege(14074000, '2', {}, edges));
    EXPECT_FALSE(IsOutOfPrivilege(1, 'X', {}, {}));
}

TEST(BandPlan, DamagedSegmentRowsAreDroppedNotWidened) {
    const auto segments = BandSegmentsFromRows({
        {{"ll", "7,300,000"}, {"ul", "7,125,000"}, {"md", "12735"}},  // reversed
        {{"ll", "7,125,000"}, {"ul", "7,125,000"}, {"md", "12735"}},  // empty
        {{"ll", "abc"}, {"ul", "xyz"}, {"md", "2"}},                  // both 0
        {{"ul", "7,300,000"}, {"md", "2"}},                           // lower missing: 0
        {{"ll", "3,500,000"}, {"ul", "3,600,000"}},                   // modes missing
    });
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].lower, 0);
    EXPECT_EQ(segments[0].upper, 7300000);
    EXPECT_EQ(segments[1].modes, "");
    EXPECT_TRUE(IsOutOfPrivilege(3550000, '2', {segments[1]}, {}));
}

TEST(BandPlan, ModeEdgeRowsAreKeyedByTheirFirstCharacter) {
    const ModeEdgeMap edges = ModeEdgesFromRows({
        {{"mn", "C2"}, {"ll", "100"}, {"ul", "200"}},
        {{"mn", ""}, {"ll", "1"}, {"ul", "1"}},        // skipped
        {{"ll", "1"}, {"ul", "1"}},                    // skipped
        {{"mn", "1"}, {"ll", "3,000"}},                // upper missing: 0
        {{"mn", "1x"}, {"ll", "2,000"}, {"ul", "5"}},  // replaces the row before
    });
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges.at('C').lowerGuard, 100);
    EXPECT_EQ(edges.at('C').upperGuard, 200);
    EXPECT_EQ(edges.at('1').lowerGuard, 2000);
    EXPECT_EQ(edges.at('1').upperGuard, 5);
}

TEST(BandPlan, HugeGuardsDoNotOverflowIntoPermission) {
    const auto segments =
        BandSegmentsFromRows({{{"ll", "1,800,000"}, {"ul", "2,000,000"}, {"md", "2"}}});
    const auto big = std::to_string(std::numeric_limits<std::int64_t>::max());
    const auto huge = ModeEdgesFromRows({{{"mn", "2"}, {"ll", big}, {"ul", "-" + big}}});
    EXPECT_TRUE(IsOutOfPrivilege(1900000, '2', segments, huge));
    // Negative guards widen the window; saturating keeps them from wrapping round.
    const auto negative = ModeEdgesFromRows({{{"mn", "2"}, {"ll", "-" + big}, {"ul", "-" + big}}});
    EXPECT_FALSE(IsOutOfPrivilege(1900000, '2', segments, negative));
}

}  // namespace
}  // namespace mainwindow
