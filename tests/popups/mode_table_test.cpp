/*
 * Checks the mode table and the two pure helpers built on it: the fifteen rows in code order, the
 * command a column's click sends, and the rows marked from the cached modes. ModeCommand and
 * MarkedRows both take vfoAIsMain, so column A follows VFO A whether it is the main or the sub
 * side.
 */
#include "popups/mode_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace popups {
namespace {

TEST(ModeTable, ListsTheFifteenModesByCode) {
    std::string codes;
    std::vector<std::string_view> names;
    for (const ModeRow& row : kModeTable) {
        codes += row.code;
        names.push_back(row.name);
    }
    // The concatenated codes show that the row index follows code order, code '1' at row 0 and 'F'
    // at row 14.
    EXPECT_EQ(codes, "123456789ABCDEF");
    const std::vector<std::string_view> expected{
        "LSB",    "USB",     "CW-U", "FM",     "AM",   "RTTY-L", "CW-L",     "DATA-L",
        "RTTY-U", "DATA-FM", "FM-N", "DATA-U", "AM-N", "PSK",    "DATA-FM-N"};
    EXPECT_EQ(names, expected);
}

TEST(ModeCommand, ColumnAAddressesVfoAWhicheverSideItIsOn) {
    struct Case {
        bool isColumnA;
        bool vfoAIsMain;
        char code;
        const char* command;
    };
    // Column B with VFO A main is the sub side, so the digit after "MD" is 1: code '5' gives
    // "MD15".
    const Case cases[] = {
        {true, true, '2', "MD02"},   {false, true, '5', "MD15"}, {true, false, '5', "MD15"},
        {false, false, '5', "MD05"}, {true, true, 'F', "MD0F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModeCommand(c.isColumnA, c.vfoAIsMain, c.code), c.command)
            << c.isColumnA << c.vfoAIsMain << c.code;
    }
}

TEST(MarkedRows, FollowTheCachedModesOfEachVfo) {
    struct Case {
        const char* what;
        bool vfoAIsMain;
        std::int32_t modeMain;
        std::int32_t modeSub;
        int columnA;
        int columnB;
    };
    // In the last case modeMain 0 leaves column A unmarked (-1), while sub 'C', the twelfth code,
    // marks row 11 in column B.
    const Case cases[] = {
        {"VFO A main: USB and CW-U", true, '2', '3', 1, 2},
        {"VFO B main: the columns swap", false, '2', '3', 2, 1},
        {"the ends of the table", true, '1', 'F', 0, 14},
        {"before the first poll answer", true, 0, 0, -1, -1},
        {"codes outside the table", true, 'G', 'a', -1, -1},
        {"one side known", true, 0, 'C', -1, 11},
    };
    for (const Case& c : cases) {
        const ModeMarks marks = MarkedRows(c.vfoAIsMain, c.modeMain, c.modeSub);
        EXPECT_EQ(marks.columnA, c.columnA) << c.what;
        EXPECT_EQ(marks.columnB, c.columnB) << c.what;
    }
}

}  // namespace
}  // namespace popups
