/*
 * Checks PlanNoiseMenu, which asks a query function for each switch and level and turns the
 * answers into a plan: a map from query to the command that puts the current setting back, the
 * commands that switch an off setting on, and one mark per table row. Answering stands in for the
 * radio with a fixed map, so each test chooses the answers, and MarkedLabels turns the marks into
 * labels for readable comparisons. The real tables are checked first for the row counts and
 * commands the later tests rely on.
 */
#include "popups/noise_plan.h"

#include <gtest/gtest.h>

#include <map>

#include "mainwindow/menus/noise_tables.h"

namespace popups {
namespace {

using mainwindow::kNoiseBlankerEntries;
using mainwindow::kNoiseReductionEntries;
using Answers = std::map<std::string, std::string>;

// The map is captured by value, so the returned query outlives the argument; a query missing from
// it yields empty text, as a link that is down would.
NoiseQuery Answering(Answers answers) {
    return [answers](const std::string& query) {
        const auto found = answers.find(query);
        return found == answers.end() ? std::string() : found->second;
    };
}

// The labels of the marked rows, in table order.
std::vector<std::string> MarkedLabels(const std::vector<NoiseEntry>& entries,
                                      const NoisePlan& plan) {
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // at() throws if the plan holds fewer marks than the table has rows, instead of reading
        // past the end.
        if (plan.marked.at(i)) {
            labels.push_back(entries[i].label);
        }
    }
    return labels;
}

TEST(NoiseTables, CarryTheCommandsTheRadioTakes) {
    const auto blanker = kNoiseBlankerEntries;
    // Three rows come before the levels, so level n sits at index n + 2: level 5 of the blanker at
    // 7, level 15 of reduction at 17 of 18.
    ASSERT_EQ(blanker.size(), 13u);
    EXPECT_EQ(blanker[7].value, "0005");
    EXPECT_EQ(blanker[7].command, "NL0005");
    const auto reduction = kNoiseReductionEntries;
    ASSERT_EQ(reduction.size(), 18u);
    EXPECT_EQ(reduction[17].value, "015");
    EXPECT_EQ(reduction[17].command, "RL015");
}

TEST(PlanNoiseMenu, OffSettingIsSwitchedOnAndRestoredOff) {
    const auto entries = kNoiseBlankerEntries;
    const NoisePlan plan = PlanNoiseMenu(entries, Answering({{"NB0", "00"}, {"NL0", "0005"}}));
    // Each query maps to the command of the row whose value equals its answer: "00" picks the Off
    // row's NB00.
    EXPECT_EQ(plan.restore, (Answers{{"NB0", "NB00"}, {"NL0", "NL0005"}}));
    // Only the Off answer asks for a switch-on, with the On row's command.
    EXPECT_EQ(plan.switchOn, std::vector<std::string>{"NB01"});
    EXPECT_EQ(MarkedLabels(entries, plan), (std::vector<std::string>{"Off", "5"}));
}

TEST(PlanNoiseMenu, OnSettingIsLeftAlone) {
    const auto entries = kNoiseBlankerEntries;
    const NoisePlan plan = PlanNoiseMenu(entries, Answering({{"NB0", "01"}, {"NL0", "0003"}}));
    EXPECT_EQ(plan.restore, (Answers{{"NB0", "NB01"}, {"NL0", "NL0003"}}));
    EXPECT_TRUE(plan.switchOn.empty());
    EXPECT_EQ(MarkedLabels(entries, plan), (std::vector<std::string>{"On", "3"}));

    const auto reduction = kNoiseReductionEntries;
    const NoisePlan dnr = PlanNoiseMenu(reduction, Answering({{"NR0", "01"}, {"RL0", "015"}}));
    EXPECT_EQ(dnr.restore, (Answers{{"NR0", "NR01"}, {"RL0", "RL015"}}));
    EXPECT_EQ(MarkedLabels(reduction, dnr), (std::vector<std::string>{"On", "15"}));
}

TEST(PlanNoiseMenu, AnswersThatMatchNoRowRestoreAndMarkNothing) {
    const auto entries = kNoiseBlankerEntries;
    // A level outside the table: the switch is still restored.
    const NoisePlan outside = PlanNoiseMenu(entries, Answering({{"NB0", "00"}, {"NL0", "0042"}}));
    // No row has the value "0042", so the level query gets no restore entry and no row is marked
    // for it.
    EXPECT_EQ(outside.restore, (Answers{{"NB0", "NB00"}}));
    EXPECT_EQ(MarkedLabels(entries, outside), std::vector<std::string>{"Off"});

    // The link down: no answers, nothing switched on, restored or marked.
    const NoisePlan none = PlanNoiseMenu(entries, Answering({}));
    EXPECT_TRUE(none.restore.empty());
    EXPECT_TRUE(none.switchOn.empty());
    EXPECT_TRUE(MarkedLabels(entries, none).empty());
    // The marks keep one entry per row even when nothing matched.
    EXPECT_EQ(none.marked.size(), entries.size());
}

TEST(PlanNoiseMenu, TheFirstMatchingRowWinsAndSeparatorsNeverCount) {
    std::vector<NoiseEntry> entries{
        {"NB0", "Off", "00", "NB00"}, {"NB0", "Off again", "00", "NB00-late"},
        {"NB0", "", "01", "", true},  // a separator, whatever it holds
        {"NB0", "On", "01", "NB01"},  {"NB0", "On again", "01", "NB01-late"},
    };
    const NoisePlan plan = PlanNoiseMenu(entries, Answering({{"NB0", "00"}}));
    EXPECT_EQ(plan.restore, (Answers{{"NB0", "NB00"}}));
    EXPECT_EQ(plan.switchOn, std::vector<std::string>{"NB01"});
    // Both Off rows are marked although restore takes only the first one's command; the On rows
    // and the separator are not.
    EXPECT_EQ(plan.marked, (std::vector<bool>{true, true, false, false, false}));

    // A switch without an "On" row cannot be switched on.
    entries.erase(entries.begin() + 2, entries.end());
    // Only the two Off rows are left, so there is no command to switch on with.
    EXPECT_TRUE(PlanNoiseMenu(entries, Answering({{"NB0", "00"}})).switchOn.empty());
}

}  // namespace
}  // namespace popups
