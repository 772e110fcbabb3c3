// The NB and DNR menus' rows, the answers that mark them, and the Power menu.
#include "mainwindow/menus/noise_tables.h"

#include <gtest/gtest.h>

#include "core/radio_state.h"
#include "mainwindow/menus/power_levels.h"

namespace mainwindow {
namespace {

// Row flattens an entry into one comparable string, "query|label|value|command"; a separator
// becomes "--" whatever its other fields hold, which is why its empty query is checked on its own.
std::string Row(const popups::NoiseEntry& e) {
    return e.separator ? "--" : e.query + "|" + e.label + "|" + e.value + "|" + e.command;
}

TEST(NoiseTables, BlankerRows) {
    // The blanker table holds Off, On, a separator, then ten level rows at indices 3 to 12, each
    // with a four-digit value under the NL0 query.
    ASSERT_EQ(kNoiseBlankerEntries.size(), 13u);
    EXPECT_EQ(Row(kNoiseBlankerEntries[0]), "NB0|Off|00|NB00");
    EXPECT_EQ(Row(kNoiseBlankerEntries[1]), "NB0|On|01|NB01");
    EXPECT_EQ(Row(kNoiseBlankerEntries[2]), "--");
    EXPECT_TRUE(kNoiseBlankerEntries[2].query.empty());
    EXPECT_EQ(Row(kNoiseBlankerEntries[3]), "NL0|1|0001|NL0001");
    EXPECT_EQ(Row(kNoiseBlankerEntries[12]), "NL0|10|0010|NL0010");
}

TEST(NoiseTables, ReductionRows) {
    // The reduction table holds Off, On, a separator, then fifteen level rows at indices 3 to 17,
    // each with a three-digit value under the RL0 query.
    ASSERT_EQ(kNoiseReductionEntries.size(), 18u);
    EXPECT_EQ(Row(kNoiseReductionEntries[0]), "NR0|Off|00|NR00");
    EXPECT_EQ(Row(kNoiseReductionEntries[1]), "NR0|On|01|NR01");
    EXPECT_EQ(Row(kNoiseReductionEntries[2]), "--");
    EXPECT_EQ(Row(kNoiseReductionEntries[3]), "RL0|1|001|RL001");
    EXPECT_EQ(Row(kNoiseReductionEntries[17]), "RL0|15|015|RL015");
}

// The helpers pick a cache field by query and zero-pad it to the width of that query's rows:
// nrLevel 7 gives "007" and nbLevel 5 gives "0005". Any query of the other menu, an empty one, or
// a prefix gives an empty string.
TEST(NoiseTables, CurrentValuesFromTheCache) {
    core::RadioState state;
    state.nrOn = 1;
    state.nrLevel = 7;
    state.nbOn = 0;
    state.nbLevel = 5;
    EXPECT_EQ(NrCurrentValue(state, "NR0"), "01");
    EXPECT_EQ(NrCurrentValue(state, "RL0"), "007");
    EXPECT_EQ(NbCurrentValue(state, "NB0"), "00");
    EXPECT_EQ(NbCurrentValue(state, "NL0"), "0005");
    for (const char* other : {"", "NR0", "RL0", "NB", "XX"}) {
        EXPECT_EQ(NbCurrentValue(state, other), "") << other;
    }
    for (const char* other : {"", "NB0", "NL0", "NR"}) {
        EXPECT_EQ(NrCurrentValue(state, other), "") << other;
    }
    // The answers have the rows' form, so they find their rows.
    EXPECT_EQ(kNoiseReductionEntries[1].value, NrCurrentValue(state, "NR0"));
    // Level rows start at index 3, so level n sits at index n + 2: reduction level 7 is row 9 and
    // blanker level 5 is row 7.
    EXPECT_EQ(kNoiseReductionEntries[9].value, NrCurrentValue(state, "RL0"));
    EXPECT_EQ(kNoiseBlankerEntries[7].value, NbCurrentValue(state, "NL0"));
}

// Each wattage in kPowerWatts, in table order, gives a label "N Watts" and a PC command padded to
// three digits, so 5 gives PC005 and 100 gives PC100.
TEST(PowerMenu, ItemsAndTheirCommands) {
    std::vector<std::string> items;
    for (int watts : kPowerWatts) {
        items.push_back(PowerLabel(watts) + "=" + PowerCommand(watts));
    }
    EXPECT_EQ(items,
              (std::vector<std::string>{"5 Watts=PC005", "10 Watts=PC010", "25 Watts=PC025",
                                        "50 Watts=PC050", "75 Watts=PC075", "100 Watts=PC100"}));
}

}  // namespace
}  // namespace mainwindow
