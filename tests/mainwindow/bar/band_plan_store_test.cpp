// The band plan read from a real database file.
#include <gtest/gtest.h>

#include "mainwindow/bar/band_plan_store.h"
#include "tests/support/store_fixture.h"

namespace mainwindow {
namespace {

using BandPlanStore = testsupport::OpenStoreFixture;

TEST_F(BandPlanStore, DefaultRowsOfTheConfiguredClass) {
    // A fresh configuration has licence class 0 (US:Extra).
    BandPlan plan = ReadBandPlan();
    EXPECT_EQ(plan.segments.size(), 18u);
    EXPECT_EQ(plan.edges.size(), 15u);
    EXPECT_FALSE(IsOutOfPrivilege(14074000, 'C', plan.segments, plan.edges));
    EXPECT_TRUE(IsOutOfPrivilege(14074000, '2', plan.segments, plan.edges));
    EXPECT_FALSE(IsOutOfPrivilege(14146999, 'C', plan.segments, plan.edges));
    EXPECT_TRUE(IsOutOfPrivilege(14147000, 'C', plan.segments, plan.edges));

    // US:Technician has no 20 m segment at all.
    ASSERT_TRUE(Store().SetConfig("license", "3"));
    plan = ReadBandPlan();
    EXPECT_EQ(plan.segments.size(), 7u);
    EXPECT_TRUE(IsOutOfPrivilege(14074000, 'C', plan.segments, plan.edges));
}

TEST_F(BandPlanStore, MissingClassFallsBackToClassOneAndUnknownClassHasNoSegments) {
    ASSERT_TRUE(Store().SetConfig("license", ""));
    EXPECT_EQ(ReadBandPlan().segments.size(), 18u);  // US:Advanced
    // 14,150,000-14,175,000 is Extra only: out for class 1.
    const BandPlan advanced = ReadBandPlan();
    EXPECT_TRUE(IsOutOfPrivilege(14160000, '2', advanced.segments, advanced.edges));

    ASSERT_TRUE(Store().SetConfig("license", "9"));
    const BandPlan none = ReadBandPlan();
    EXPECT_TRUE(none.segments.empty());
    EXPECT_FALSE(IsOutOfPrivilege(14074000, '2', none.segments, none.edges));
}

TEST_F(BandPlanStore, EditedRowsAreReadAsTheRuleExpects) {
    Sql("DELETE FROM freq_list");
    Sql("INSERT INTO freq_list (lower_limit, upper_limit, modes, license) VALUES "
        "('7,300,000', '7,125,000', '2', 0), ('7,000,000', '7,100,000', '1', 0)");
    Sql("INSERT INTO band_edges VALUES ('Z2', 'custom', 250, 750)");
    const BandPlan plan = ReadBandPlan();
    ASSERT_EQ(plan.segments.size(), 1u);
    EXPECT_EQ(plan.segments[0].modes, "1");
    ASSERT_TRUE(plan.edges.count('Z'));
    EXPECT_EQ(plan.edges.at('Z').lowerGuard, 250);
    EXPECT_EQ(plan.edges.at('Z').upperGuard, 750);
    // LSB's 3000 Hz below the dial: the lower limit plus 3000 is out, one more in.
    EXPECT_TRUE(IsOutOfPrivilege(7003000, '1', plan.segments, plan.edges));
    EXPECT_FALSE(IsOutOfPrivilege(7003001, '1', plan.segments, plan.edges));
    EXPECT_TRUE(IsOutOfPrivilege(7200000, '2', plan.segments, plan.edges));
}

}  // namespace
}  // namespace mainwindow
